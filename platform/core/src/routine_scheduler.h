#pragma once
// Runs the routines started on components, in the order they were started.
//
// Entries live in one vector that is compacted after each pass, so a steady
// frame allocates nothing. A routine that stops itself (or is stopped while
// it runs) is destroyed once it has suspended.

#include <cstdint>
#include <optional>
#include <vector>

#include "wf/core/handle.h"
#include "wf/core/routine.h"

namespace wf {
class Component;
}

namespace wf::detail {

class RoutineScheduler {
 public:
  RoutineScheduler() = default;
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
  // A pass over the routines reads only their frames, in the order of
  // `frames_`; what identifies and owns each sits beside it at the same
  // index, read only when something is stopped or looked up.
  struct Record {
    std::uint32_t serial = 0;
    Handle object;
    Handle component;
  };
  void resume(std::size_t index);
  void mark_stopped(std::size_t index);
  void stop_owned(Handle Record::*owner, Handle which);
  void sweep();
  std::optional<std::size_t> find(RoutineHandle handle) const;

  std::vector<Routine::Handle> frames_;
  std::vector<Record> records_;
  std::uint32_t next_serial_ = 0;
  int running_depth_ = 0;
  bool needs_sweep_ = false;
};

}  // namespace wf::detail
