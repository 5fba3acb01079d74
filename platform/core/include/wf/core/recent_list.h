#pragma once
// The latest entries of a record, at most a fixed number of them: a new
// entry past that drops the oldest. The slots are made once and written
// over in place, so an entry whose strings fit the room its slot already
// has is kept without allocating; `prepare` can reserve that room up front.
//
//   RecentList<Event> kept(256, [](Event& e) { e.name.reserve(32); });
//   kept.push_back(event);           // copies into the oldest slot
//   for (const Event& e : kept) ...  // oldest first

#include <cstddef>
#include <iterator>
#include <vector>

namespace wf {

template <typename T>
class RecentList {
 public:
  class const_iterator {
   public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = const T*;
    using reference = const T&;

    const_iterator() = default;
    const_iterator(const RecentList* list, std::size_t at) : list_(list), at_(at) {}
    reference operator*() const { return (*list_)[at_]; }
    pointer operator->() const { return &(*list_)[at_]; }
    reference operator[](difference_type n) const { return *(*this + n); }
    const_iterator& operator++() { return *this += 1; }
    const_iterator operator++(int) {
      const_iterator was = *this;
      ++*this;
      return was;
    }
    const_iterator& operator--() { return *this -= 1; }
    const_iterator operator--(int) {
      const_iterator was = *this;
      --*this;
      return was;
    }
    const_iterator& operator+=(difference_type n) {
      at_ = static_cast<std::size_t>(static_cast<difference_type>(at_) + n);
      return *this;
    }
    const_iterator& operator-=(difference_type n) { return *this += -n; }
    friend const_iterator operator+(const_iterator i, difference_type n) { return i += n; }
    friend const_iterator operator+(difference_type n, const_iterator i) { return i += n; }
    friend const_iterator operator-(const_iterator i, difference_type n) { return i -= n; }
    friend difference_type operator-(const const_iterator& a, const const_iterator& b) {
      return static_cast<difference_type>(a.at_) - static_cast<difference_type>(b.at_);
    }
    friend bool operator==(const const_iterator& a, const const_iterator& b) {
      return a.at_ == b.at_;
    }
    friend auto operator<=>(const const_iterator& a, const const_iterator& b) {
      return a.at_ <=> b.at_;
    }

   private:
    const RecentList* list_ = nullptr;
    std::size_t at_ = 0;
  };

  explicit RecentList(std::size_t capacity) : slots_(capacity) {}
  template <typename Prepare>
  RecentList(std::size_t capacity, Prepare prepare) : slots_(capacity) {
    for (T& slot : slots_) prepare(slot);
  }

  void push_back(const T& entry) {
    if (slots_.empty()) return;
    const std::size_t at = (first_ + size_) % slots_.size();
    slots_[at] = entry;
    if (size_ < slots_.size()) {
      ++size_;
    } else {
      first_ = (first_ + 1) % slots_.size();
    }
  }
  // Forgets the entries; their slots keep their room.
  void clear() {
    first_ = 0;
    size_ = 0;
  }

  std::size_t size() const { return size_; }
  std::size_t capacity() const { return slots_.size(); }
  bool empty() const { return size_ == 0; }
  // 0 is the oldest kept.
  const T& operator[](std::size_t i) const { return slots_[(first_ + i) % slots_.size()]; }
  const T& front() const { return (*this)[0]; }
  const T& back() const { return (*this)[size_ - 1]; }
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, size_}; }

 private:
  std::vector<T> slots_;
  std::size_t first_ = 0;
  std::size_t size_ = 0;
};

}  // namespace wf
