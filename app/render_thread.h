#pragma once
// The thread that talks to the GL driver, so that the driver's own CPU work
// (a software driver's vertex and triangle set-up, a phone driver's command
// building) is not the game logic's thread's. It holds the surface's context
// for its life and runs one job at a time, in the order handed; a browser
// has no such thread, so there each job runs at once on the caller's.

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "gl_surface.h"
#include "wf/stats/frame_stats.h"

namespace wf::host {

class RenderThread {
 public:
  // Takes the surface's context from the calling thread.
  explicit RenderThread(GlSurface& surface);
  // Waits for the last job and gives the context back to the calling thread.
  ~RenderThread();
  RenderThread(const RenderThread&) = delete;
  RenderThread& operator=(const RenderThread&) = delete;

  // Runs `job` after the one before has finished, and returns at once. A
  // job that captures a pointer or two allocates nothing.
  void post(std::function<void()> job);
  // Returns once every job handed so far has run.
  void wait();
  // What the jobs finished since the last call cost the render thread.
  stats::PartTimer::Reading take_cost();

 private:
  void run();

  GlSurface& surface_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::function<void()> job_;
  bool stopping_ = false;
  stats::PartTimer::Reading cost_;
#ifndef __EMSCRIPTEN__
  std::thread thread_;
#endif
};

}  // namespace wf::host
