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
  frames_.push_back(coroutine);
  records_.push_back(Record{serial, owner_object, owner_component});
  const std::size_t index = frames_.size() - 1;
  ++running_depth_;
  resume(index);  // may append further entries: the index stays valid
  --running_depth_;
  if (coroutine.promise().stopped) {
    if (running_depth_ == 0) sweep();
    return {};
  }
  return RoutineHandle{static_cast<std::uint32_t>(index), serial};
}

void detail::RoutineScheduler::resume(std::size_t index) {
  // Resuming may start routines and grow the vectors, but nothing is swept
  // while a routine runs (the caller holds running_depth_ up), so the index
  // still names this routine afterwards. Not const: older standard
  // libraries' resume() is not a const member.
  Routine::Handle coroutine = frames_[index];  // NOLINT(misc-const-correctness)
  coroutine.resume();
  if (coroutine.done()) mark_stopped(index);
}

void detail::RoutineScheduler::mark_stopped(std::size_t index) {
  frames_[index].promise().stopped = true;
  needs_sweep_ = true;
}

std::optional<std::size_t> detail::RoutineScheduler::find(RoutineHandle handle) const {
  if (handle.empty()) return std::nullopt;
  // Indices shift when routines are swept; the serial identifies the routine.
  if (handle.index < records_.size() && records_[handle.index].serial == handle.serial) {
    return handle.index;
  }
  for (std::size_t i = 0; i < records_.size(); ++i) {
    if (records_[i].serial == handle.serial) return i;
  }
  return std::nullopt;
}

void detail::RoutineScheduler::stop(RoutineHandle handle) {
  if (const auto index = find(handle)) {
    mark_stopped(*index);
    if (running_depth_ == 0) sweep();
  }
}

void detail::RoutineScheduler::stop_owned(Handle Record::*owner, Handle which) {
  for (std::size_t i = 0; i < records_.size(); ++i) {
    if (records_[i].*owner == which && !frames_[i].promise().stopped) mark_stopped(i);
  }
  if (running_depth_ == 0) sweep();
}

void detail::RoutineScheduler::stop_owned_by_object(Handle object) {
  stop_owned(&Record::object, object);
}

void detail::RoutineScheduler::stop_owned_by_component(Handle component) {
  stop_owned(&Record::component, component);
}

bool detail::RoutineScheduler::running(RoutineHandle handle) const {
  const auto index = find(handle);
  return index && !frames_[*index].promise().stopped;
}

std::size_t detail::RoutineScheduler::count() const {
  return static_cast<std::size_t>(std::count_if(
      frames_.begin(), frames_.end(), [](Routine::Handle h) { return !h.promise().stopped; }));
}

void detail::RoutineScheduler::resume_frame_waits(std::uint64_t frame, double time) {
  // Routines started during this pass run their first step at once and wait
  // for a later frame, so the pass covers only the routines present now.
  const std::size_t n = frames_.size();
  ++running_depth_;
  for (std::size_t i = 0; i < n; ++i) {
    const auto& promise = frames_[i].promise();
    if (promise.stopped || promise.wait_frame >= frame) continue;
    const bool over =
        (promise.wait == WaitKind::frame) ||
        (promise.wait == WaitKind::seconds && time + kTimeTolerance >= promise.wait_until);
    if (over) resume(i);
  }
  --running_depth_;
  if (needs_sweep_) sweep();
}

void detail::RoutineScheduler::resume_physics_waits(std::uint64_t step) {
  const std::size_t n = frames_.size();
  ++running_depth_;
  for (std::size_t i = 0; i < n; ++i) {
    const auto& promise = frames_[i].promise();
    // A wait begun inside this very step's handlers waits for the next step.
    if (!promise.stopped && promise.wait == WaitKind::physics_step && promise.wait_frame < step) {
      resume(i);
    }
  }
  --running_depth_;
  if (needs_sweep_) sweep();
}

void detail::RoutineScheduler::sweep() {
  if (running_depth_ > 0) return;
  needs_sweep_ = false;
  // Destroying a frame can run destructors that stop more routines; collect first.
  std::vector<Routine::Handle> finished;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < frames_.size(); ++i) {
    if (frames_[i].promise().stopped) {
      finished.push_back(frames_[i]);
      continue;
    }
    frames_[kept] = frames_[i];
    records_[kept] = records_[i];
    ++kept;
  }
  frames_.resize(kept);
  records_.resize(kept);
  for (Routine::Handle h : finished) h.destroy();
}

void detail::RoutineScheduler::stop_all() {
  for (std::size_t i = 0; i < frames_.size(); ++i) mark_stopped(i);
  needs_sweep_ = true;
  sweep();
}

}  // namespace wf
