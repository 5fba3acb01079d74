#pragma once
// The maths of a virtual camera's rig, on plain values, with no scene.
//
// A rig places the camera at an offset from its follow target, given in the
// target's own frame (so (0, 2, -5) is 2 up and 5 behind), and turns it to
// look at its look-at target with world up as up; with no look-at target it
// takes the follow target's rotation, and with neither it keeps its own
// pose. Damping makes the camera lag: each axis of the position (measured in
// the follow target's frame) and the rotation close the remaining gap as a
// first-order lag, a fraction 1 - exp(-dt / damping) per step, so the pace
// does not depend on the frame rate. Damping 0 is rigid. The first solve
// after a reset snaps to the desired pose.

#include <optional>

#include "wf/core/math.h"

namespace wf::vcam {

struct Pose {
  vec3 position{0, 0, 0};
  quat rotation{1, 0, 0, 0};
  friend bool operator==(const Pose&, const Pose&) = default;
};

struct Rig {
  vec3 follow_offset{0, 2, -5};  // in the follow target's frame
  vec3 damping{0, 0, 0};         // seconds, per axis of the follow target's frame
  float look_damping = 0;        // seconds
};

struct RigTargets {
  std::optional<Pose> follow;
  std::optional<vec3> look_at;
  Pose own;  // the virtual camera's own pose, used where no target says otherwise
};

struct RigState {
  bool primed = false;
  Pose pose;
};

// The fraction of a gap that a lag of `damping` seconds closes in `dt`.
float damp_fraction(float damping, float dt);
// The pose the rig asks for at once, before damping.
Pose desired_pose(const Rig& rig, const RigTargets& targets);
// The rig's pose after `dt` seconds; updates `state`.
Pose solve(const Rig& rig, const RigTargets& targets, RigState& state, float dt);
// From `a` (t = 0) to `b` (t = 1), eased in and out; t is clamped.
Pose blend(const Pose& a, const Pose& b, float t);

}  // namespace wf::vcam
