/*
 * Registers the components a 3D scene is made of and answers the queries made on them. Each
 * describe() ties a type's members to field names. The lookups for the active settings and the
 * main camera search the engine's live components on each call, so they hold no pointer that could
 * go stale. The ground's height query interpolates a grid of samples, once valid() has accepted
 * the grid.
 */
#include "wf/render/scene_components.h"

#include <cmath>

#include "wf/core/engine.h"

namespace wf {

void RenderSettings::describe(TypeBuilder<RenderSettings>& t) {
  t.field("fog", &RenderSettings::fog);
  t.field("fogStartDistance", &RenderSettings::fogStartDistance);
  t.field("fogEndDistance", &RenderSettings::fogEndDistance);
  t.field("fogColor", &RenderSettings::fogColor);
  t.field("skyColor", &RenderSettings::skyColor);
  t.field("ambientColor", &RenderSettings::ambientColor);
  t.field("ambientIntensity", &RenderSettings::ambientIntensity);
  t.field("reflectionIntensity", &RenderSettings::reflectionIntensity);
}
WF_REGISTER_COMPONENT(RenderSettings);

RenderSettings* RenderSettings::active() {
  return Engine::exists() ? Engine::current().live_components<RenderSettings>().front() : nullptr;
}

void Light::describe(TypeBuilder<Light>& t) {
  t.field("intensity", &Light::intensity);
  t.field("color", &Light::color);
}
WF_REGISTER_COMPONENT(Light);

void Camera::describe(TypeBuilder<Camera>& t) {
  t.field("fieldOfView", &Camera::fieldOfView);
  t.field("nearClipPlane", &Camera::nearClipPlane);
  t.field("farClipPlane", &Camera::farClipPlane);
}
WF_REGISTER_COMPONENT(Camera);

// The first live camera with the tag wins. Null means none has it, and build_scene_batch() then
// returns no batch.
Camera* Camera::main(const Engine& engine) {
  for (Camera* camera : engine.live_components<Camera>()) {
    if (camera->object().compare_tag("MainCamera")) return camera;
  }
  return nullptr;
}

void MeshRenderer::describe(TypeBuilder<MeshRenderer>& t) {
  t.field("primitive", &MeshRenderer::primitive);
  t.field("color", &MeshRenderer::color);
}
WF_REGISTER_COMPONENT(MeshRenderer);

void GroundRenderer::describe(TypeBuilder<GroundRenderer>& t) {
  t.field("columns", &GroundRenderer::columns);
  t.field("rows", &GroundRenderer::rows);
  t.field("cellSize", &GroundRenderer::cellSize);
  t.field("heights", &GroundRenderer::heights);
  t.field("color", &GroundRenderer::color);
}
WF_REGISTER_COMPONENT(GroundRenderer);

bool GroundRenderer::valid() const {
  // The minimum counts are tested before the casts, so a negative count cannot become a huge size.
  // A grid of 3 columns by 2 rows needs 6 heights.
  return columns >= 2 && rows >= 2 && cellSize > 0 &&
         heights.size() == static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows);
}

bool GroundRenderer::height_at(float x, float z, float& height) const {
  if (!valid()) return false;
  const vec3 local = transform().inverse_transform_point({x, 0, z});
  const float u = local.x / cellSize;
  const float v = local.z / cellSize;
  if (u < 0 || v < 0 || u > static_cast<float>(columns - 1) || v > static_cast<float>(rows - 1))
    return false;
  // The far edge belongs to the last cell: with 5 columns, u = 4 gives c = 3 and fu = 1, so column
  // c + 1 stays inside the grid.
  const int c = std::min(static_cast<int>(u), columns - 2);
  const int r = std::min(static_cast<int>(v), rows - 2);
  // Rows are stored one after another: with 3 columns, column 2 of row 1 is heights[5].
  const auto h = [&](int cc, int rr) {
    return heights[static_cast<std::size_t>(rr * columns + cc)];
  };
  const float fu = u - static_cast<float>(c);
  const float fv = v - static_cast<float>(r);
  // Two blends along x, one per row, are then blended along z.
  const float near_row = h(c, r) + (h(c + 1, r) - h(c, r)) * fu;
  const float far_row = h(c, r + 1) + (h(c + 1, r + 1) - h(c, r + 1)) * fu;
  height = transform().transform_point({local.x, near_row + (far_row - near_row) * fv, local.z}).y;
  return true;
}

void WaterSurface::describe(TypeBuilder<WaterSurface>& t) {
  t.field("size", &WaterSurface::size);
  t.field("tint", &WaterSurface::tint);
}
WF_REGISTER_COMPONENT(WaterSurface);

}  // namespace wf
