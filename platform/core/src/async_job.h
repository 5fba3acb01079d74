#pragma once
// A background scene load: a worker thread reads the scene file in slices and
// parses it; the main thread publishes its progress once per frame and
// activates the scene once it is parsed.

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "wf/core/scene_load.h"

namespace wf {

class AsyncSceneJob {
 public:
  static constexpr int kReadSlices = 8;
  static constexpr int kSteps = kReadSlices + 1;  // the slices, then parsing

  AsyncSceneJob(std::shared_ptr<SceneLoad> handle, std::filesystem::path file, std::string name);
  ~AsyncSceneJob();
  AsyncSceneJob(const AsyncSceneJob&) = delete;
  AsyncSceneJob& operator=(const AsyncSceneJob&) = delete;

  // Steps the worker has finished, 0 to kSteps.
  int steps_done() const { return steps_done_.load(); }
  // Blocks until the worker has finished at least `steps` steps.
  void wait_for(int steps);
  void join();

  SceneLoad& handle() { return *handle_; }
  std::shared_ptr<SceneLoad> shared_handle() const { return handle_; }
  // Valid once steps_done() == kSteps.
  const nlohmann::json& document() const { return document_; }
  const std::string& error() const { return error_; }
  const std::string& file_name() const { return name_; }
  int published_steps = 0;  // main thread only

 private:
  void run();
  void finish_step();

  std::shared_ptr<SceneLoad> handle_;
  std::filesystem::path file_;
  std::string name_;
  nlohmann::json document_;
  std::string error_;
  std::atomic<int> steps_done_{0};
  std::mutex mutex_;
  std::condition_variable progressed_;
  std::thread worker_;
};

}  // namespace wf
