#pragma once
// A list of items walked by index while items come and go. Removing an item
// leaves a hole, so a walk over the list as it stood when the walk began
// skips it and sees no item twice; compact() closes the holes later, keeping
// the order. Each item keeps its own place in the list, found through
// `SlotOf` (a callable returning a `std::uint32_t&` on the item), so adding
// and removing take constant time. An item on no list holds kNotListed.
//
//   struct PlaceOf { std::uint32_t& operator()(Item& i) const { return i.place; } };
//   SlotList<Item, PlaceOf> list;
//   const std::size_t n = list.size();      // the list as it stands
//   for (std::size_t i = 0; i < n; ++i) if (Item* item = list[i]) ...
//   list.compact();                         // between walks

#include <cstddef>
#include <cstdint>
#include <vector>

namespace wf {

inline constexpr std::uint32_t kNotListed = 0xffffffffU;

template <typename T, typename SlotOf>
class SlotList {
 public:
  explicit SlotList(SlotOf slot_of = {}) : slot_of_(slot_of) {}

  // Appends `item` unless it is listed already.
  void add(T& item) {
    std::uint32_t& slot = slot_of_(item);
    if (slot != kNotListed) return;
    slot = static_cast<std::uint32_t>(items_.size());
    items_.push_back(&item);
  }
  // Leaves a hole where `item` was; false when it is not on this list.
  bool remove(T& item) {
    std::uint32_t& slot = slot_of_(item);
    if (slot >= items_.size() || items_[slot] != &item) return false;
    items_[slot] = nullptr;
    slot = kNotListed;
    ++holes_;
    return true;
  }
  // Closes the holes, keeping the order, and renumbers the items.
  void compact() {
    if (holes_ == 0) return;
    holes_ = 0;
    std::erase(items_, nullptr);
    for (std::size_t i = 0; i < items_.size(); ++i) {
      slot_of_(*items_[i]) = static_cast<std::uint32_t>(i);
    }
  }

  std::size_t size() const { return items_.size(); }
  std::size_t holes() const { return holes_; }
  // Null at a hole.
  T* operator[](std::size_t i) const { return items_[i]; }
  const std::vector<T*>& items() const { return items_; }

 private:
  std::vector<T*> items_;
  std::size_t holes_ = 0;
  [[no_unique_address]] SlotOf slot_of_;
};

}  // namespace wf
