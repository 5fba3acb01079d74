#include "routine_scheduler.h"

#include <algorithm>
#include <exception>

#include "free_slots.h"
#include "wf/core/log.h"
#include "wf/core/time.h"

namespace wf {

void Routine::promise_type::unhandled_exception() {
  wait = WaitKind::none;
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
  const Routine::Handle coroutine = routine.release();
  if (!coroutine) return {};
  const std::uint32_t slot = detail::take_slot(free_slots_, frames_.size(), [&] {
    frames_.emplace_back();
    serials_.emplace_back();
    owners_.emplace_back();
    place_.emplace_back();
  });
  const RoutineEntry entry{slot, ++next_serial_};
  frames_[slot] = coroutine;
  serials_[slot] = entry.serial;
  owners_[slot] = Owners{owner_object, owner_component};
  coroutine.promise().slot = slot;
  by_object_.link(owner_object.index, slot);
  by_component_.link(owner_component.index, slot);
  ++live_count_;
  if (run(coroutine, WaitKind::frame)) queue(coroutine);
  if (!valid(entry)) return {};
  return RoutineHandle{slot, entry.serial};
}

bool detail::RoutineScheduler::run(Routine::Handle frame, WaitKind again) {
  // The step may start routines and so grow the vectors; its own slot and
  // entry stay as they are while it runs.
  Routine::promise_type& promise = frame.promise();
  promise.running = true;
  frame.resume();
  promise.running = false;
  // An ended routine waits for nothing, so one test passes the usual case.
  if (promise.wait == again && !promise.stopped) return true;
  if (frame.done() || promise.stopped) {
    end(promise.slot);
  } else {
    queue(frame);
  }
  return false;
}

void detail::RoutineScheduler::queue(Routine::Handle frame) {
  const Routine::promise_type& promise = frame.promise();
  switch (promise.wait) {
    case WaitKind::seconds:
      sleeping_.add({promise.wait_until, routine_frame(), {promise.slot, serials_[promise.slot]}});
      if (crowded(sleeping_.size())) {
        sleeping_.forget([this](RoutineEntry e) { return !valid(e); });
      }
      break;
    case WaitKind::physics_step:
      physics_due_.add(routine_clock_now.physics_step + 1, frame);
      physics_due_.tidy();
      break;
    case WaitKind::frame:
    case WaitKind::none:
      frame_due_.add(routine_frame() + 1, frame);
      break;
  }
}

void detail::RoutineScheduler::end(std::uint32_t slot) {
  // The slot is free before the frame goes, so that what its destructors
  // stop or start sees the routine already gone.
  Routine::Handle coroutine = frames_[slot];
  frames_[slot] = {};
  serials_[slot] = 0;
  by_object_.unlink(owners_[slot].object.index, slot);
  by_component_.unlink(owners_[slot].component.index, slot);
  free_slots_.push_back(slot);
  --live_count_;
  coroutine.destroy();
}

void detail::RoutineScheduler::stop_slot(std::uint32_t slot) {
  const Routine::Handle frame = frames_[slot];
  Routine::promise_type& promise = frame.promise();
  if (promise.running) {
    promise.stopped = true;
    return;
  }
  frame_due_.remove(slot, frame);
  physics_due_.remove(slot, frame);
  end(slot);
}

void detail::RoutineScheduler::stop(RoutineHandle handle) {
  if (valid({handle.index, handle.serial})) stop_slot(handle.index);
}

void detail::RoutineScheduler::stop_owned(OwnerChains& chains, Handle Owners::*owner,
                                          Handle which) {
  // Ending a routine can run destructors that stop or start others; collect first.
  std::vector<RoutineEntry> doomed;
  chains.for_each(which.index, [&](std::uint32_t slot) {
    if (owners_[slot].*owner == which) doomed.push_back({slot, serials_[slot]});
  });
  for (const RoutineEntry entry : doomed) {
    if (valid(entry)) stop_slot(entry.slot);
  }
}

void detail::RoutineScheduler::stop_owned_by_object(Handle object) {
  stop_owned(by_object_, &Owners::object, object);
}

void detail::RoutineScheduler::stop_owned_by_component(Handle component) {
  stop_owned(by_component_, &Owners::component, component);
}

bool detail::RoutineScheduler::running(RoutineHandle handle) const {
  return valid({handle.index, handle.serial}) && !frames_[handle.index].promise().stopped;
}

std::size_t detail::RoutineScheduler::count() const {
  return static_cast<std::size_t>(std::count_if(frames_.begin(), frames_.end(), [](auto frame) {
    return frame && !frame.promise().stopped;
  }));
}

void detail::RoutineScheduler::resume_frame_waits(std::uint64_t frame, double time) {
  // The sleepers due now; a wait begun in this very frame lasts into the next.
  woken_.clear();
  held_.clear();
  while (!sleeping_.empty() && time + kTimeTolerance >= sleeping_.soonest().until) {
    const SleepQueue::Sleeper sleeper = sleeping_.soonest();
    sleeping_.pop();
    if (!valid(sleeper.entry)) continue;
    (sleeper.begun >= frame ? held_ : woken_).push_back(sleeper);
  }
  for (const SleepQueue::Sleeper& sleeper : held_) sleeping_.add(sleeper);
  std::sort(woken_.begin(), woken_.end(),
            [](const auto& a, const auto& b) { return a.entry.serial < b.entry.serial; });

  // Both lists are in the order started; routines queued while this pass
  // runs wait for a later one. Those due by frame that wait for the next
  // frame again keep their entries, moved up in place.
  std::vector<Routine::Handle>& due = frame_due_.due_at(frame);
  const std::size_t due_count = due.size();
  std::size_t kept = 0;
  std::size_t d = 0;
  const auto walk_due_before = [&](std::uint32_t serial) {
    for (; d < due_count; ++d) {
      const Routine::Handle h = due[d];
      if (!h) continue;
      if (serials_[h.promise().slot] > serial) return;
      if (run(h, WaitKind::frame)) frame_due_.keep(due, kept, d);
    }
  };
  for (const SleepQueue::Sleeper& sleeper : woken_) {
    walk_due_before(sleeper.entry.serial);
    if (!valid(sleeper.entry)) continue;
    const Routine::Handle h = frames_[sleeper.entry.slot];
    if (run(h, WaitKind::frame)) frame_due_.add(frame + 1, h);
  }
  for (; d < due_count; ++d) {
    const Routine::Handle h = due[d];
    if (h && run(h, WaitKind::frame)) frame_due_.keep(due, kept, d);
  }
  frame_due_.end_pass(frame, kept, due_count);
}

void detail::RoutineScheduler::resume_physics_waits(std::uint64_t step) {
  std::vector<Routine::Handle>& due = physics_due_.due_at(step);
  const std::size_t due_count = due.size();
  std::size_t kept = 0;
  for (std::size_t d = 0; d < due_count; ++d) {
    const Routine::Handle h = due[d];
    if (h && run(h, WaitKind::physics_step)) physics_due_.keep(due, kept, d);
  }
  physics_due_.end_pass(step, kept, due_count);
}

void detail::RoutineScheduler::stop_all() {
  for (std::uint32_t slot = 0; slot < frames_.size(); ++slot) {
    if (frames_[slot]) stop_slot(slot);
  }
}

}  // namespace wf
