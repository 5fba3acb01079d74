#pragma once
// The live components of one type (enabled, on objects active in the
// hierarchy), in the order they became live. The engine keeps one list per
// component type and changes it only when a component is enabled or
// disabled, so walking it costs nothing for objects that lack the type.

#include <cstddef>
#include <vector>

namespace wf {

class Component;

template <typename T>
class LiveList {
 public:
  explicit LiveList(const std::vector<Component*>& slots) : slots_(&slots) {}

  class iterator {
   public:
    iterator(const std::vector<Component*>* slots, std::size_t at, std::size_t limit)
        : slots_(slots), at_(at), limit_(limit) {
      skip_gaps();
    }
    T* operator*() const { return static_cast<T*>((*slots_)[at_]); }
    iterator& operator++() {
      ++at_;
      skip_gaps();
      return *this;
    }
    bool operator==(const iterator& other) const { return at_ == other.at_; }

   private:
    // Components that stopped being live this frame leave a gap until the
    // end of the frame.
    void skip_gaps() {
      while (at_ < limit_ && (*slots_)[at_] == nullptr) ++at_;
    }
    const std::vector<Component*>* slots_;
    std::size_t at_;
    std::size_t limit_;
  };

  // The length is read as a walk starts: components that become live during
  // it are not visited.
  iterator begin() const { return {slots_, 0, slots_->size()}; }
  iterator end() const { return {slots_, slots_->size(), slots_->size()}; }
  bool empty() const { return begin() == end(); }
  T* front() const { return empty() ? nullptr : *begin(); }

 private:
  const std::vector<Component*>* slots_;
};

}  // namespace wf
