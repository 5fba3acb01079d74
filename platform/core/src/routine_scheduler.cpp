#include "routine_scheduler.h"

#include <algorithm>
#include <exception>

#include "wf/core/log.h"
#include "wf/core/time.h"

namespace wf {

void Routine::promise_type::unhandled_exception() {
  // A routine that throws ends there; the frame goes on.
  try {
    std::rethrow_exception(std::current_exception());
  } catch (const std::exception& e) {
    log::error("a routine stopped with an exception: {}", e.what());
  } catch (...) {
    log::error("a routine stopped with an unknown exception");
  }
}

detail::RoutineScheduler::~RoutineScheduler() {
  stop_all();
}

RoutineHandle detail::RoutineScheduler::start(Handle owner_object, Handle owner_component,
                                              Routine routine) {
  Routine::Handle coroutine = routine.release();
  if (!coroutine) return {};
  const std::uint32_t serial = ++next_serial_;
  entries_.push_back(Entry{coroutine, owner_object, owner_component, serial, false});
  const auto index = static_cast<std::uint32_t>(entries_.size() - 1);
  resume(entries_[index]);  // may append further entries: index stays valid, references do not
  Entry& entry = entries_[index];
  if (entry.stopped || entry.coroutine.done()) {
    entry.stopped = true;
    needs_sweep_ = true;
    if (running_depth_ == 0) sweep();
    return {};
  }
  return RoutineHandle{index, serial};
}

void detail::RoutineScheduler::resume(Entry& entry) {
  // Copy out: resuming may start routines and grow the vector.
  const Routine::Handle coroutine = entry.coroutine;
  const std::uint32_t serial = entry.serial;
  ++running_depth_;
  coroutine.resume();
  --running_depth_;
  if (coroutine.done()) {
    for (Entry& e : entries_) {
      if (e.serial == serial) {
        e.stopped = true;
        break;
      }
    }
    needs_sweep_ = true;
  }
}

detail::RoutineScheduler::Entry* detail::RoutineScheduler::find(RoutineHandle handle) {
  if (handle.empty()) return nullptr;
  // Indices shift when entries are swept; the serial identifies the entry.
  if (handle.index < entries_.size() && entries_[handle.index].serial == handle.serial) {
    return &entries_[handle.index];
  }
  for (Entry& e : entries_) {
    if (e.serial == handle.serial) return &e;
  }
  return nullptr;
}

const detail::RoutineScheduler::Entry* detail::RoutineScheduler::find(RoutineHandle handle) const {
  return const_cast<detail::RoutineScheduler*>(this)->find(handle);
}

void detail::RoutineScheduler::stop(RoutineHandle handle) {
  if (Entry* e = find(handle)) {
    e->stopped = true;
    needs_sweep_ = true;
    if (running_depth_ == 0) sweep();
  }
}

void detail::RoutineScheduler::stop_owned_by_object(Handle object) {
  for (Entry& e : entries_) {
    if (e.object == object && !e.stopped) {
      e.stopped = true;
      needs_sweep_ = true;
    }
  }
  if (running_depth_ == 0) sweep();
}

void detail::RoutineScheduler::stop_owned_by_component(Handle component) {
  for (Entry& e : entries_) {
    if (e.component == component && !e.stopped) {
      e.stopped = true;
      needs_sweep_ = true;
    }
  }
  if (running_depth_ == 0) sweep();
}

bool detail::RoutineScheduler::running(RoutineHandle handle) const {
  const Entry* e = find(handle);
  return e != nullptr && !e->stopped;
}

std::size_t detail::RoutineScheduler::count() const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.stopped; }));
}

void detail::RoutineScheduler::resume_frame_waits(std::uint64_t frame, double time) {
  // Routines started during this pass run their first step at once and wait
  // for a later frame, so the pass covers only the entries present now.
  const std::size_t n = entries_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Entry& e = entries_[i];
    if (e.stopped) continue;
    const auto& promise = e.coroutine.promise();
    if (promise.wait_frame >= frame) continue;
    const bool over =
        (promise.wait == WaitKind::frame) ||
        (promise.wait == WaitKind::seconds && time + kTimeTolerance >= promise.wait_until);
    if (over) resume(entries_[i]);
  }
  if (needs_sweep_) sweep();
}

void detail::RoutineScheduler::resume_physics_waits(std::uint64_t step) {
  const std::size_t n = entries_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Entry& e = entries_[i];
    if (e.stopped) continue;
    const auto& promise = e.coroutine.promise();
    // A wait begun inside this very step's handlers waits for the next step.
    if (promise.wait == WaitKind::physics_step && promise.wait_frame < step) resume(entries_[i]);
  }
  if (needs_sweep_) sweep();
}

void detail::RoutineScheduler::sweep() {
  if (running_depth_ > 0) return;
  needs_sweep_ = false;
  // Destroying a frame can run destructors that stop more routines; collect first.
  std::vector<Routine::Handle> finished;
  std::erase_if(entries_, [&](const Entry& e) {
    if (e.stopped) finished.push_back(e.coroutine);
    return e.stopped;
  });
  for (Routine::Handle h : finished) h.destroy();
}

void detail::RoutineScheduler::stop_all() {
  for (Entry& e : entries_) e.stopped = true;
  needs_sweep_ = true;
  sweep();
}

}  // namespace wf
