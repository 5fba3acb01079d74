#pragma once
// Per-frame figures a host collects with --stats: the main thread's CPU time
// and its heap allocations, split into game logic (the engine's frame) and
// drawing, and those of the render thread where the host has one,
// summarised at the end as median, 99th percentile and maximum.

#include <cstdint>
#include <string>
#include <vector>

namespace wf::stats {

// CPU time the calling thread has used, in seconds.
double thread_cpu_seconds();

// Measures one part of a frame, from construction to stop().
class PartTimer {
 public:
  PartTimer();
  struct Reading {
    double cpu_seconds = 0;
    std::uint64_t allocations = 0;
  };
  Reading stop() const;

 private:
  double cpu_start_;
  std::uint64_t allocations_start_;
};

class FrameStats {
 public:
  // Room for `expected_frames` up front, so that recording allocates nothing.
  explicit FrameStats(std::size_t expected_frames = 36000);
  void record(const PartTimer::Reading& logic, const PartTimer::Reading& drawing);
  // The same with what the render thread spent since the frame before;
  // the report then has its own lines for it.
  void record(const PartTimer::Reading& logic, const PartTimer::Reading& drawing,
              const PartTimer::Reading& render_thread);
  std::size_t frames() const { return logic_.size(); }
  // Lines for the end of a run ("all" is the main thread's), e.g.
  //   "stats: 600 frames; CPU per frame (ms): all median 0.41 p99 1.20 max 18.0 ..."
  std::vector<std::string> report() const;

 private:
  std::vector<PartTimer::Reading> logic_;
  std::vector<PartTimer::Reading> drawing_;
  std::vector<PartTimer::Reading> render_thread_;
};

}  // namespace wf::stats
