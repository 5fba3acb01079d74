#pragma once
// The queues the routine scheduler keeps its waiting routines in, and the
// chains that find the routines of one owner.

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <vector>

#include "wf/core/routine.h"

namespace wf::detail {

// A routine as the sleeping queue names it: its slot and the serial it was
// started with, which is also its place in the order of starting.
struct RoutineEntry {
  std::uint32_t slot = 0;
  std::uint32_t serial = 0;
};

// Routines due at a numbered pass (a frame, a physics step), in the order
// started. A wait begun at pass n is due at n + 1, so entries are only ever
// added for the next pass or the one after it: two lists, by the due
// number's parity, keep those a pass walks apart from those queued while it
// runs. A pass keeps the routines that wait for the next one in place, at
// the front of its own list, which then becomes the next pass's.
//
// A list holds the routines' frames alone, so that a pass reads nothing but
// the list and the frames it resumes. Each routine is in one list at most,
// and `place` (by slot, shared with the other queue a routine is never in
// at the same time) says where, so that a stopped routine's entry is
// cleared at once.
class DueQueue {
 public:
  DueQueue(std::vector<std::uint32_t>& place, const std::vector<std::uint32_t>& serial)
      : place_(place), serial_(serial) {}

  void add(std::uint64_t due, Routine::Handle frame) {
    List& list = lists_[due & 1U];
    const std::uint32_t serial = serial_of(frame);
    if (serial < list.last_serial) list.sorted = false;
    list.last_serial = std::max(list.last_serial, serial);
    place_[frame.promise().slot] = static_cast<std::uint32_t>(list.entries.size());
    list.entries.push_back(frame);
  }

  // Clears the routine's entry, if it has one here.
  void remove(std::uint32_t slot, Routine::Handle frame) {
    for (List& list : lists_) {
      const std::uint32_t at = place_[slot];
      if (at < list.entries.size() && list.entries[at] == frame) {
        list.entries[at] = {};
        ++list.cleared;
      }
    }
  }

  // The entries due at pass `now`, in the order started; cleared ones are null.
  std::vector<Routine::Handle>& due_at(std::uint64_t now) {
    List& list = lists_[now & 1U];
    if (!list.sorted) sort(list);
    return list.entries;
  }

  // Moves entry `at` of the walked list up to the `kept` before it; in a
  // steady pass nothing has left before it and it is already in place.
  void keep(std::vector<Routine::Handle>& walked, std::size_t& kept, std::size_t at) {
    if (kept != at) {
      walked[kept] = walked[at];
      place_[walked[kept].promise().slot] = static_cast<std::uint32_t>(kept);
    }
    ++kept;
  }

  // Ends pass `now`, which walked the first `walked` entries and kept the
  // first `kept`; they join what was queued meanwhile for the next pass.
  void end_pass(std::uint64_t now, std::size_t kept, std::size_t walked) {
    List& walked_list = lists_[now & 1U];
    List& next = lists_[(now + 1) & 1U];
    std::vector<Routine::Handle>& still = walked_list.entries;
    // Anything added to the walked list while it ran (only against another
    // engine's reset clock) follows the kept ones; it waits for the next pass.
    const bool strays = walked != still.size();
    still.erase(still.begin() + static_cast<std::ptrdiff_t>(kept),
                still.begin() + static_cast<std::ptrdiff_t>(walked));
    walked_list.sorted = !strays;
    if (next.entries.empty()) {
      std::swap(walked_list, next);
      if (!next.sorted) sort(next);
    } else {
      sort(walked_list);
      sort(next);
      merged_.clear();
      std::merge(still.begin(), still.end(), next.entries.begin(), next.entries.end(),
                 std::back_inserter(merged_), [this](Routine::Handle a, Routine::Handle b) {
                   return serial_of(a) < serial_of(b);
                 });
      std::swap(next.entries, merged_);
      renumber(next);
    }
    next.last_serial = 0;
    for (auto it = next.entries.rbegin(); it != next.entries.rend() && next.last_serial == 0;
         ++it) {
      if (*it) next.last_serial = serial_of(*it);
    }
    walked_list.entries.clear();
    walked_list.sorted = true;
    walked_list.last_serial = 0;
    walked_list.cleared = 0;
  }

  // Drops cleared entries once they outnumber the rest (a queue whose
  // passes do not come, as physics steps in a game without them).
  void tidy() {
    for (List& list : lists_) {
      if (list.cleared > list.entries.size() / 2 + 64) sort(list);
    }
  }

 private:
  struct List {
    std::vector<Routine::Handle> entries;
    bool sorted = true;
    std::uint32_t last_serial = 0;
    std::size_t cleared = 0;
  };
  std::uint32_t serial_of(Routine::Handle frame) const { return serial_[frame.promise().slot]; }
  void sort(List& list) {
    std::erase(list.entries, Routine::Handle{});
    list.cleared = 0;
    if (!list.sorted) {
      std::sort(
          list.entries.begin(), list.entries.end(),
          [this](Routine::Handle a, Routine::Handle b) { return serial_of(a) < serial_of(b); });
    }
    list.sorted = true;
    list.last_serial = list.entries.empty() ? 0 : serial_of(list.entries.back());
    renumber(list);
  }
  void renumber(const List& list) {
    for (std::size_t i = 0; i < list.entries.size(); ++i) {
      place_[list.entries[i].promise().slot] = static_cast<std::uint32_t>(i);
    }
  }
  std::vector<std::uint32_t>& place_;
  const std::vector<std::uint32_t>& serial_;
  std::array<List, 2> lists_;
  std::vector<Routine::Handle> merged_;
};

// Sleeping routines, the soonest due first.
class SleepQueue {
 public:
  struct Sleeper {
    double until = 0;
    std::uint64_t begun = 0;  // the frame the wait began in, which it lasts beyond
    RoutineEntry entry;
  };

  void add(const Sleeper& sleeper) {
    heap_.push_back(sleeper);
    std::push_heap(heap_.begin(), heap_.end(), later);
  }
  bool empty() const { return heap_.empty(); }
  const Sleeper& soonest() const { return heap_.front(); }
  void pop() {
    std::pop_heap(heap_.begin(), heap_.end(), later);
    heap_.pop_back();
  }
  std::size_t size() const { return heap_.size(); }

  template <typename Gone>
  void forget(const Gone& gone) {
    std::erase_if(heap_, [&gone](const Sleeper& s) { return gone(s.entry); });
    std::make_heap(heap_.begin(), heap_.end(), later);
  }

 private:
  static bool later(const Sleeper& a, const Sleeper& b) {
    return a.until != b.until ? a.until > b.until : a.entry.serial > b.entry.serial;
  }
  std::vector<Sleeper> heap_;
};

// For each owner (by its handle's index), the slots of the routines started
// on it, linked through the slots. Owners whose index was reused share a
// chain; the caller tells them apart by the full handle.
class OwnerChains {
 public:
  static constexpr std::uint32_t kNone = UINT32_MAX;

  void link(std::uint32_t owner, std::uint32_t slot) {
    if (owner >= head_.size()) head_.resize(owner + 1, kNone);
    if (slot >= next_.size()) {
      next_.resize(slot + 1, kNone);
      previous_.resize(slot + 1, kNone);
    }
    next_[slot] = head_[owner];
    previous_[slot] = kNone;
    if (head_[owner] != kNone) previous_[head_[owner]] = slot;
    head_[owner] = slot;
  }

  void unlink(std::uint32_t owner, std::uint32_t slot) {
    if (previous_[slot] != kNone) {
      next_[previous_[slot]] = next_[slot];
    } else {
      head_[owner] = next_[slot];
    }
    if (next_[slot] != kNone) previous_[next_[slot]] = previous_[slot];
  }

  template <typename Visit>
  void for_each(std::uint32_t owner, const Visit& visit) const {
    if (owner >= head_.size()) return;
    for (std::uint32_t slot = head_[owner]; slot != kNone; slot = next_[slot]) visit(slot);
  }

 private:
  std::vector<std::uint32_t> head_;      // by owner index
  std::vector<std::uint32_t> next_;      // by slot
  std::vector<std::uint32_t> previous_;  // by slot
};

}  // namespace wf::detail
