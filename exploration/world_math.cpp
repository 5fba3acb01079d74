/*
 * Stateless direction and heading arithmetic on vectors and quaternions.
 */
#include "exploration/world_math.h"

#include <cmath>

namespace game {

wf::vec3 slerp_vectors(wf::vec3 from, wf::vec3 to, float t) {
  t = wf::clamp01(t);
  const float from_length = glm::length(from);
  const float to_length = glm::length(to);
  const float length = from_length + (to_length - from_length) * t;
  // A vector of almost no length has no direction to turn, so the points are blended in a straight
  // line.
  if (from_length < 1e-6f || to_length < 1e-6f) return from + (to - from) * t;
  const wf::vec3 a = from / from_length;
  const wf::vec3 b = to / to_length;
  // Rounding can push the dot product just past 1, where acos gives NaN.
  const float cosine = glm::clamp(glm::dot(a, b), -1.0f, 1.0f);
  const float angle = std::acos(cosine);
  if (angle < 1e-5f) return a * length;
  wf::vec3 axis = glm::cross(a, b);
  if (glm::dot(axis, axis) < 1e-12f) {
    // Opposite directions: turn about any axis square to them.
    axis = glm::cross(a, std::abs(a.y) < 0.9f ? wf::kUp : wf::kRight);
  }
  const wf::quat turn = glm::angleAxis(angle * t, glm::normalize(axis));
  // From (2, 0, 0) to (0, 0, 4) at t = 0.5 the turn is 45 degrees and the length 3, giving about
  // (2.12, 0, 2.12).
  return (turn * a) * length;
}

wf::quat heading_only(wf::quat rotation) {
  const wf::vec3 euler = wf::to_euler_degrees(rotation);
  return wf::euler_degrees({0, euler.y, 0});
}

}  // namespace game
