#pragma once
// The handle of a background scene load.

#include <atomic>
#include <string>

namespace wf {

class SceneLoad {
 public:
  // Of the progress: reading and parsing the file, then the systems'
  // preparation of the scene (the navigation mesh) up to kReady.
  static constexpr float kReadShare = 0.3f;
  static constexpr float kReady = 0.9f;

  explicit SceneLoad(int build_index) : build_index_(build_index) {}
  int build_index() const { return build_index_; }
  // 0 to kReadShare while the file is read and parsed, on to kReady while
  // the systems prepare the scene; 1 once active.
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
