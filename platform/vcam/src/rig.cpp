/*
 * Computes camera poses from plain values. solve() takes the target from desired_pose() and closes
 * part of the gap to it, keeping the result in RigState for the next step; blend() is independent
 * of that state.
 */
#include "wf/vcam/rig.h"

#include <algorithm>
#include <cmath>

namespace wf::vcam {

float damp_fraction(float damping, float dt) {
  // Tested before dt, so an undamped axis follows even in a step of no time, and the division
  // below never sees zero.
  if (damping <= 0) return 1;
  if (dt <= 0) return 0;
  return 1 - std::exp(-dt / damping);
}

Pose desired_pose(const Rig& rig, const RigTargets& targets) {
  Pose pose = targets.own;
  if (targets.follow) {
    pose.position = targets.follow->position + targets.follow->rotation * rig.follow_offset;
    pose.rotation = targets.follow->rotation;
  }
  if (targets.look_at) {
    const vec3 direction = *targets.look_at - pose.position;
    // At the target itself there is no direction to look along.
    if (glm::dot(direction, direction) > 1e-10f) pose.rotation = look_rotation(direction, kUp);
  }
  return pose;
}

Pose solve(const Rig& rig, const RigTargets& targets, RigState& state, float dt) {
  const Pose wanted = desired_pose(rig, targets);
  if (!state.primed) {
    state.primed = true;
    state.pose = wanted;
    return wanted;
  }
  const quat frame = targets.follow ? targets.follow->rotation : quat(1, 0, 0, 0);
  // The gap is turned into the follow target's frame so that damping.x stays sideways to the
  // target however it is turned, then turned back when added.
  const vec3 gap = glm::inverse(frame) * (wanted.position - state.pose.position);
  const vec3 closed{gap.x * damp_fraction(rig.damping.x, dt),
                    gap.y * damp_fraction(rig.damping.y, dt),
                    gap.z * damp_fraction(rig.damping.z, dt)};
  state.pose.position += frame * closed;
  state.pose.rotation = glm::normalize(
      glm::slerp(state.pose.rotation, wanted.rotation, damp_fraction(rig.look_damping, dt)));
  return state.pose;
}

Pose blend(const Pose& a, const Pose& b, float t) {
  const float s = std::clamp(t, 0.0f, 1.0f);
  // Smoothstep: t = 0.25 gives 0.0625 * 2.5 = 0.156, with no speed at either end.
  const float eased = s * s * (3 - 2 * s);
  return {glm::mix(a.position, b.position, eased),
          glm::normalize(glm::slerp(a.rotation, b.rotation, eased))};
}

}  // namespace wf::vcam
