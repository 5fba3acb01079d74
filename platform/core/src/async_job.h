#pragma once
// A background scene load: a worker thread reads the scene file in slices and
// parses it; the main thread then builds the scene without activating it and
// hands the worker the systems' preparation work (the navigation mesh), one
// step each. The main thread publishes the progress once per frame and
// activates the scene once every step is done.

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "wf/core/scene.h"
#include "wf/core/scene_load.h"

namespace wf::detail {

class AsyncSceneJob {
 public:
  static constexpr int kReadSlices = 8;
  static constexpr int kReadSteps = kReadSlices + 1;  // the slices, then parsing

  AsyncSceneJob(std::shared_ptr<SceneLoad> handle, std::filesystem::path file, std::string name);
  ~AsyncSceneJob();
  AsyncSceneJob(const AsyncSceneJob&) = delete;
  AsyncSceneJob& operator=(const AsyncSceneJob&) = delete;

  // Steps the worker has finished: reading, then preparing.
  int steps_done() const { return steps_done_.load(); }
  // Blocks until the worker has finished at least `steps` steps.
  void wait_for(int steps);
  // After reading: the worker runs `work` in order, a step each, then ends.
  void prepare(std::vector<std::function<void()>> work);
  // Reading and preparing; known once prepare() was called.
  int total_steps() const { return kReadSteps + static_cast<int>(preparation_.size()); }
  bool preparing() const { return handed_over_; }
  // Ends the worker (without preparing, if it was not asked to).
  void join();

  SceneLoad& handle() { return *handle_; }
  // Valid once steps_done() >= kReadSteps, until prepare() (the worker frees it then).
  const nlohmann::json& document() const { return document_; }
  const std::string& error() const { return error_; }
  const std::string& file_name() const { return name_; }

  // Main thread only.
  int published_steps = 0;
  std::unique_ptr<Scene> staged;  // built, not active, while it is prepared

 private:
  void run();
  void finish_step();

  std::shared_ptr<SceneLoad> handle_;
  std::filesystem::path file_;
  std::string name_;
  nlohmann::json document_;
  std::string error_;
  std::vector<std::function<void()>> preparation_;
  bool handed_over_ = false;  // written by the main thread; the worker reads it under mutex_
  std::atomic<int> steps_done_{0};
  std::mutex mutex_;
  std::condition_variable progressed_;
  std::condition_variable handed_;
  std::thread worker_;
};

}  // namespace wf::detail
