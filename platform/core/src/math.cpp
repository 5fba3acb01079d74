/*
 * Converts rotations between Euler degrees, directions and quaternions, and eases single floats.
 * Both Euler functions rely on the same order, yaw * pitch * roll, so changing one means changing
 * the other. A direction or axis too short to normalize gives the identity rotation.
 */
#include "wf/core/math.h"

#include <algorithm>
#include <cmath>

namespace wf {

quat euler_degrees(vec3 degrees) {
  const vec3 r = glm::radians(degrees);
  const quat yaw = glm::angleAxis(r.y, kUp);
  const quat pitch = glm::angleAxis(r.x, kRight);
  const quat roll = glm::angleAxis(r.z, kForward);
  return glm::normalize(yaw * pitch * roll);
}

vec3 to_euler_degrees(quat q) {
  // Inverse of yaw * pitch * roll: read the rotated axes back.
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // m[col][row]; forward = column 2, up = column 1, right = column 0.
  const float sin_pitch = std::clamp(-m[2][1], -1.0f, 1.0f);
  const float pitch = std::asin(sin_pitch);
  float yaw = 0;
  float roll = 0;
  // Near 90 degrees of pitch either way, yaw and roll turn about the same line and cannot be told
  // apart. Roll then stays 0 and yaw carries the combined turn.
  if (std::abs(sin_pitch) < 0.9999f) {
    yaw = std::atan2(m[2][0], m[2][2]);
    roll = std::atan2(m[0][1], m[1][1]);
  } else {
    yaw = std::atan2(-m[0][2], m[0][0]);
  }
  vec3 out = glm::degrees(vec3(pitch, yaw, roll));
  for (int i = 0; i < 3; ++i) {
    // Brings each angle into [0, 360), so a pitch of -30 reads 330; the last test turns 359.99999
    // into 0.
    if (out[i] < 0) out[i] += 360.0f;
    if (out[i] >= 360.0f) out[i] -= 360.0f;
    if (std::abs(out[i]) < 1e-4f || std::abs(out[i] - 360.0f) < 1e-4f) out[i] = 0;
  }
  return out;
}

quat look_rotation(vec3 direction, vec3 up) {
  if (glm::dot(direction, direction) < 1e-12f) return quat(1, 0, 0, 0);
  const vec3 f = glm::normalize(direction);
  vec3 r = glm::cross(up, f);
  // An `up` that is zero or parallel to the direction gives no right axis. World up replaces it,
  // or forward when the direction itself is nearly vertical.
  if (glm::dot(r, r) < 1e-12f) r = glm::cross(std::abs(f.y) < 0.99f ? kUp : kForward, f);
  r = glm::normalize(r);
  const vec3 u = glm::cross(f, r);
  return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

quat angle_axis_degrees(float degrees, vec3 axis) {
  if (glm::dot(axis, axis) < 1e-12f) return quat(1, 0, 0, 0);
  return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

float clamp01(float v) {
  return std::clamp(v, 0.0f, 1.0f);
}

float lerp(float a, float b, float t) {
  return a + (b - a) * clamp01(t);
}

// Never passes the target: from 10 to 0 by 3 the results are 7, 4, 1, 0.
float move_towards(float current, float target, float max_delta) {
  if (std::abs(target - current) <= max_delta) return target;
  return current + (target > current ? max_delta : -max_delta);
}

}  // namespace wf
