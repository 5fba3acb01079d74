#include "wf/audio/spatial.h"

#include <algorithm>
#include <cmath>

namespace wf::audio {

StereoGain heard_gain(const Ears& ears, vec3 source, const Falloff& falloff) {
  const float near = std::max(falloff.near_distance, 0.01f);
  const float far = std::max(falloff.far_distance, near + 0.01f);
  const vec3 offset = source - ears.position;
  const float distance = glm::length(offset);
  // Written so that a source or listener at no real place (a NaN, after a
  // body flew off) is silent rather than a NaN that would spoil the whole mix.
  if (!(distance < far)) return {0, 0};
  float level = 1;
  if (distance > near) {
    // near / distance, shifted and scaled so that it is 1 at near and 0 at far.
    const float at_far = near / far;
    level = (near / distance - at_far) / (1 - at_far);
  }
  // Straight ahead, behind or on top of the listener: both ears alike.
  float side = 0;
  if (distance > 1e-4f) side = std::clamp(glm::dot(offset / distance, ears.right), -1.0f, 1.0f);
  return {level * std::min(1.0f, 1 - kPanDepth * side),
          level * std::min(1.0f, 1 + kPanDepth * side)};
}

}  // namespace wf::audio
