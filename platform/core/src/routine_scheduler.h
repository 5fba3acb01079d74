#pragma once
// Runs the routines started on components, in the order they were started.
//
// Each suspended routine waits in exactly one queue of its wait's kind: the
// routines due at the next frame, those due at the next physics step, and a
// time-ordered queue of the sleeping ones, so a frame walks only the
// routines it resumes and a sleeping routine costs nothing until it is due.
// A routine keeps its slot from start to end, so a handle finds it at once,
// and so do the chains of each owner's routines. A steady frame allocates
// nothing.

#include <cstdint>
#include <vector>

#include "routine_queues.h"
#include "wf/core/handle.h"
#include "wf/core/routine.h"

namespace wf::detail {

class RoutineScheduler {
 public:
  RoutineScheduler() : frame_due_(place_, serials_), physics_due_(place_, serials_) {}
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;
  ~RoutineScheduler();

  // Runs the first step at once; returns an empty handle if it already ended.
  RoutineHandle start(Handle owner_object, Handle owner_component, Routine routine);
  void stop(RoutineHandle handle);
  void stop_owned_by_object(Handle object);
  void stop_owned_by_component(Handle component);
  bool running(RoutineHandle handle) const;
  std::size_t count() const;

  // Resumes frame and seconds waits that are over.
  void resume_frame_waits(std::uint64_t frame, double time);
  // Resumes waits for the physics step that has just run (its number).
  void resume_physics_waits(std::uint64_t step);
  void stop_all();

 private:
  struct Owners {
    Handle object;
    Handle component;
  };

  bool valid(RoutineEntry entry) const {
    return entry.slot < serials_.size() && serials_[entry.slot] == entry.serial &&
           entry.serial != 0;
  }
  // Resumes the routine, then ends it or queues its next wait, unless that
  // is another of kind `again`: then returns true and the caller queues it.
  bool run(Routine::Handle frame, WaitKind again);
  void queue(Routine::Handle frame);
  // Stops at once, or once it suspends if it is running.
  void stop_slot(std::uint32_t slot);
  void end(std::uint32_t slot);
  void stop_owned(OwnerChains& chains, Handle Owners::*owner, Handle which);
  // Sleepers are not taken out when stopped; they are dropped once they
  // outnumber the living.
  bool crowded(std::size_t queued) const { return queued > 2 * live_count_ + 64; }

  // By slot: the frame, the serial it was started with (0: free), its owners
  // and where it is in its due queue.
  std::vector<Routine::Handle> frames_;
  std::vector<std::uint32_t> serials_;
  std::vector<Owners> owners_;
  std::vector<std::uint32_t> place_;
  std::vector<std::uint32_t> free_slots_;
  std::size_t live_count_ = 0;
  std::uint32_t next_serial_ = 0;
  OwnerChains by_object_;
  OwnerChains by_component_;
  DueQueue frame_due_;
  DueQueue physics_due_;
  SleepQueue sleeping_;
  // A frame's due sleepers, in the order started, and those held for the next.
  std::vector<SleepQueue::Sleeper> woken_;
  std::vector<SleepQueue::Sleeper> held_;
};

}  // namespace wf::detail
