#pragma once
// Values kept by handle in one packed array, found through the handle's slot
// index: a lookup reads two arrays, whatever the number of values, where a
// hash map chases a node per lookup and spreads a big world over memory.
//
// A stale handle (its slot reused by a newer object or component) finds
// nothing. Erasing moves the last value into the hole, so pointers and
// references to values last only until the next insert or erase, and the
// walk order is no order to rely on.
//
//   HandleTable<Record> records;
//   records.insert_or_assign(component.handle(), record);
//   if (Record* r = records.find(handle)) ...
//   records.for_each([](Handle h, Record& r) { ... });

#include <cstdint>
#include <utility>
#include <vector>

#include "wf/core/handle.h"

namespace wf {

template <typename T>
class HandleTable {
 public:
  T* find(Handle h) {
    const std::uint32_t place = place_of(h);
    return place != kNone ? &entries_[place].value : nullptr;
  }
  const T* find(Handle h) const {
    const std::uint32_t place = place_of(h);
    return place != kNone ? &entries_[place].value : nullptr;
  }
  bool contains(Handle h) const { return place_of(h) != kNone; }

  // The value kept for `h`, now `value`.
  T& insert_or_assign(Handle h, T value) {
    if (h.index >= places_.size()) places_.resize(h.index + 1, kNone);
    const std::uint32_t place = places_[h.index];
    if (place != kNone) {  // kept for h, or for a stale handle of the same slot
      entries_[place] = Entry{h, std::move(value)};
      return entries_[place].value;
    }
    places_[h.index] = static_cast<std::uint32_t>(entries_.size());
    return entries_.emplace_back(Entry{h, std::move(value)}).value;
  }
  // False when nothing is kept for `h`.
  bool erase(Handle h) {
    const std::uint32_t place = place_of(h);
    if (place == kNone) return false;
    if (place + 1 != entries_.size()) {
      entries_[place] = std::move(entries_.back());
      places_[entries_[place].handle.index] = place;
    }
    entries_.pop_back();
    places_[h.index] = kNone;
    return true;
  }

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  // Calls visit(handle, value) for each value; `visit` inserts and erases nothing.
  template <typename F>
  void for_each(F&& visit) {
    for (Entry& e : entries_) visit(e.handle, e.value);
  }

 private:
  static constexpr std::uint32_t kNone = 0xffffffffU;
  struct Entry {
    Handle handle;
    T value;
  };

  std::uint32_t place_of(Handle h) const {
    if (h.empty() || h.index >= places_.size()) return kNone;
    const std::uint32_t place = places_[h.index];
    return place != kNone && entries_[place].handle == h ? place : kNone;
  }

  std::vector<std::uint32_t> places_;  // by slot index: place in entries_, or kNone
  std::vector<Entry> entries_;
};

}  // namespace wf
