/*
 * Chooses the point lights nearest to a sphere, and computes how a light fades to nothing at its
 * range. nearest_lights keeps a short list of indices sorted by distance to the centre, with the
 * distances in a parallel local array.
 */
#include "wf/render/light_selection.h"

#include <algorithm>

namespace wf::render {

LightSet nearest_lights(std::span<const PointLightData> lights, vec3 centre, float radius,
                        int cap) {
  LightSet set;
  const int wanted = std::clamp(cap, 0, kMaxPointLightsPerDraw);
  if (wanted == 0) return set;
  std::array<float, kMaxPointLightsPerDraw> distance{};
  // Indices are stored in eight bits, so lights after the first 255 are not considered.
  const std::size_t n = std::min<std::size_t>(lights.size(), 255);
  for (std::size_t i = 0; i < n; ++i) {
    const PointLightData& light = lights[i];
    const float d = glm::length(light.position - centre);
    if (d - radius > light.range) continue;
    // Insertion into the short sorted list; a full list drops its farthest.
    int at = set.count;
    while (at > 0 && distance[static_cast<std::size_t>(at - 1)] > d) --at;
    if (at >= wanted) continue;
    // In a full list the shift overwrites the last slot: with room for 2, distances 1 and 3 become
    // 1 and 2 when 2 arrives.
    const int last = std::min(set.count, wanted - 1);
    for (int k = last; k > at; --k) {
      distance[static_cast<std::size_t>(k)] = distance[static_cast<std::size_t>(k - 1)];
      set.index[static_cast<std::size_t>(k)] = set.index[static_cast<std::size_t>(k - 1)];
    }
    distance[static_cast<std::size_t>(at)] = d;
    set.index[static_cast<std::size_t>(at)] = static_cast<std::uint8_t>(i);
    set.count = std::min(set.count + 1, wanted);
  }
  return set;
}

float point_falloff(float distance, float range) {
  if (range <= 0) return 0;
  // At half the range this is 0.75, giving 0.5625.
  const float x = std::clamp(1 - (distance * distance) / (range * range), 0.0f, 1.0f);
  return x * x;
}

}  // namespace wf::render
