#include "wf/render/render_quality.h"

#include <algorithm>
#include <cmath>

#include "wf/render/light_selection.h"

namespace wf::render {

namespace {
constexpr float kLowestScale = 0.25f;
}  // namespace

RenderQuality render_quality(const QualityLevel& level, int max_samples) {
  RenderQuality quality;
  quality.resolution_scale = std::clamp(level.resolution_scale, kLowestScale, 1.0f);
  quality.blob_shadows = level.shadows;
  const int samples = std::min(level.anti_aliasing, max_samples);
  quality.samples = samples >= 2 ? samples : 0;
  // Point lights follow the level's cost: the levels without shadows light a
  // draw by two, the shadowed ones by four, the anti-aliased ones by all.
  quality.point_lights = level.anti_aliasing >= 2 ? kMaxPointLightsPerDraw : level.shadows ? 4 : 2;
  return quality;
}

glm::ivec2 scaled_size(glm::ivec2 pixels, float scale) {
  const auto side = [scale](int n) {
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(n) * scale)));
  };
  return {side(pixels.x), side(pixels.y)};
}

}  // namespace wf::render
