#pragma once
// The frame time the window host shows in a corner while F3 is on: the main
// thread's CPU time per frame, as the mean and the worst of the last half
// second, beside the frame rate.

#include <string>

namespace wf::host {

class FrameTimeNote {
 public:
  void toggle();
  bool shown() const { return shown_; }
  // After each frame: the CPU seconds it took and the real seconds it lasted.
  void add(double cpu_seconds, double frame_seconds);
  // Empty while hidden.
  const std::string& text() const { return text_; }

 private:
  bool shown_ = false;
  int frames_ = 0;
  double cpu_ = 0;
  double worst_ = 0;
  double elapsed_ = 0;
  std::string text_;
};

}  // namespace wf::host
