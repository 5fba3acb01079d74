#pragma once
// Point lights as the 3D pass uses them: the lights of the scene in plain
// values, and the few nearest a shape that light it.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "wf/core/math.h"

namespace wf::render {

// The most point lights one draw is lit by; quality levels may allow fewer.
inline constexpr int kMaxPointLightsPerDraw = 8;

struct PointLightData {
  vec3 position{0};
  vec3 colour{0};  // colour times intensity
  float range = 10;
};

// The lights of one draw, as indices into the batch's light list, nearest first.
struct LightSet {
  std::array<std::uint8_t, kMaxPointLightsPerDraw> index{};
  int count = 0;
};

// Up to `cap` lights (at most kMaxPointLightsPerDraw, and the first 255 of
// the list) whose range reaches a sphere at `centre` of `radius`, nearest
// first; ties keep list order.
LightSet nearest_lights(std::span<const PointLightData> lights, vec3 centre, float radius, int cap);

// How much of a light reaches `distance` from it: 1 at the light, falling
// smoothly to 0 at its range (the lit shader's falloff).
float point_falloff(float distance, float range);

}  // namespace wf::render
