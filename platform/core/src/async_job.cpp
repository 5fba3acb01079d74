#include "async_job.h"

#include "json_text.h"
#include "wf/core/file_read.h"

namespace wf::detail {

AsyncSceneJob::AsyncSceneJob(std::shared_ptr<SceneLoad> handle, std::filesystem::path file,
                             std::string name)
    : handle_(std::move(handle)), file_(std::move(file)), name_(std::move(name)) {
  worker_ = std::thread([this] { run(); });
}

AsyncSceneJob::~AsyncSceneJob() {
  join();
}

void AsyncSceneJob::join() {
  if (!worker_.joinable()) return;
  // An empty hand-over wakes a worker still waiting for one; without it the join would never
  // return.
  if (!handed_over_) prepare({});
  worker_.join();
}

void AsyncSceneJob::prepare(std::vector<std::function<void()>> work) {
  {
    const std::lock_guard lock(mutex_);
    preparation_ = std::move(work);
    handed_over_ = true;
  }
  handed_.notify_all();
}

void AsyncSceneJob::finish_step() {
  {
    const std::lock_guard lock(mutex_);
    // Counted under the mutex so that a waiter between its test and its sleep cannot miss the
    // notification.
    steps_done_.fetch_add(1);
  }
  progressed_.notify_all();
}

void AsyncSceneJob::wait_for(int steps) {
  std::unique_lock lock(mutex_);
  progressed_.wait(lock, [&] { return steps_done_.load() >= steps; });
}

void AsyncSceneJob::run() {
  std::string text;
  // Read whole with the checks every data file gets (a regular file, of a
  // sane size), then counted as the read's slices of progress.
  std::string problem;
  if (read_regular_file(file_, kLargestDataFile, text, problem) != FileRead::read) {
    error_ = name_ + ": " + (problem.empty() ? "cannot open the scene file" : problem);
  }
  for (int slice = 0; slice < kReadSlices; ++slice) finish_step();
  if (error_.empty()) {
    if (std::optional<nlohmann::json> doc = parse_json_text(text, problem)) {
      document_ = std::move(*doc);
    } else {
      error_ = name_ + ": " + problem;
    }
  }
  finish_step();
  {
    std::unique_lock lock(mutex_);
    handed_.wait(lock, [this] { return handed_over_; });
  }
  // The main thread built the scene from the document before handing over;
  // freeing it here keeps its thousands of nodes off the main thread.
  document_ = nlohmann::json();
  for (const std::function<void()>& work : preparation_) {
    work();
    finish_step();
  }
}

}  // namespace wf::detail
