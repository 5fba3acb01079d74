#pragma once
// The handle of a background scene load.

#include <atomic>
#include <string>

namespace wf {

class SceneLoad {
 public:
  explicit SceneLoad(int build_index) : build_index_(build_index) {}
  int build_index() const { return build_index_; }
  // 0 to 0.9 while the file is read and parsed; 1 once active.
  float progress() const { return progress_; }
  // Set once the loaded scene has been activated on the main thread.
  bool done() const { return done_; }
  const std::string& error() const { return error_; }

 private:
  friend class Engine;
  int build_index_;
  float progress_ = 0;
  bool done_ = false;
  std::string error_;
};

}  // namespace wf
