/*
 * Passes jobs through a single slot, job_, guarded by one mutex and one condition variable. The
 * slot stays filled while its job runs and is emptied afterwards, so an empty slot tells both
 * post() and wait() that the work is done. In the browser build there is no slot and post() runs
 * the job itself.
 */
#include "render_thread.h"

#include <utility>

#include "driver_allocations.h"

namespace wf::host {

#ifdef __EMSCRIPTEN__

RenderThread::RenderThread(GlSurface& surface) : surface_(surface) {}

RenderThread::~RenderThread() = default;

void RenderThread::post(std::function<void()> job) {
  const stats::PartTimer timer;
  job();
  const stats::PartTimer::Reading cost = timer.stop();
  cost_.cpu_seconds += cost.cpu_seconds;
  cost_.allocations += cost.allocations;
}

void RenderThread::wait() {}

#else

RenderThread::RenderThread(GlSurface& surface) : surface_(surface) {
  // A GL context is current on one thread at a time, so this one lets go before run() claims it.
  surface_.release_current();
  thread_ = std::thread([this] { run(); });
}

RenderThread::~RenderThread() {
  {
    const std::unique_lock lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  thread_.join();
  surface_.make_current();
}

void RenderThread::post(std::function<void()> job) {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return !job_; });
  job_ = std::move(job);
  lock.unlock();
  changed_.notify_all();
}

void RenderThread::wait() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return !job_; });
}

void RenderThread::run() {
  surface_.make_current();
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return stopping_ || job_; });
    if (!job_) break;  // stopping, with nothing left to run
    lock.unlock();
    const stats::PartTimer timer;
    {
      const DriverAllocations driver_memory;
      job_();
    }
    const stats::PartTimer::Reading cost = timer.stop();
    lock.lock();
    // Added before job_ is cleared, so take_cost() after wait() includes the job just finished.
    cost_.cpu_seconds += cost.cpu_seconds;
    cost_.allocations += cost.allocations;
    job_ = nullptr;
    changed_.notify_all();
  }
  surface_.release_current();
}

#endif

stats::PartTimer::Reading RenderThread::take_cost() {
#ifndef __EMSCRIPTEN__
  const std::unique_lock lock(mutex_);
#endif
  return std::exchange(cost_, {});
}

}  // namespace wf::host
