#pragma once
// The engine's clock. The host decides each frame's length: fixed in the
// headless host, measured in a window.

#include <cstdint>

namespace wf {

// Game time adds up float frame steps, so a wait or a delay counts as over
// once the clock is within this many seconds of its end.
inline constexpr double kTimeTolerance = 1e-6;

class Time {
 public:
  // Scaled length of this frame; inside a physics step, the step's length.
  float delta() const { return in_physics_step_ ? fixed_delta_ : delta_; }
  float unscaled_delta() const { return unscaled_delta_; }
  // Scaled game time since start, as of this frame.
  double since_start() const { return since_start_; }
  double unscaled_since_start() const { return unscaled_since_start_; }
  float fixed_delta() const { return fixed_delta_; }
  void set_fixed_delta(float seconds) { fixed_delta_ = seconds; }
  float scale() const { return scale_; }
  void set_scale(float scale) { scale_ = scale < 0 ? 0 : scale; }
  std::uint64_t frame_count() const { return frame_count_; }
  bool in_physics_step() const { return in_physics_step_; }

 private:
  friend class Engine;
  float delta_ = 0;
  float unscaled_delta_ = 0;
  double since_start_ = 0;
  double unscaled_since_start_ = 0;
  float fixed_delta_ = 0.02f;
  float scale_ = 1;
  std::uint64_t frame_count_ = 0;
  bool in_physics_step_ = false;
  double physics_accumulator_ = 0;
};

}  // namespace wf
