/*
 * Holds a grid of heights as a component and answers height queries against it. height_at takes
 * the point into the object's own frame, blends the four grid points around it and transforms the
 * result back; it returns false and leaves height untouched when the grid is not valid or the
 * point lies outside it.
 */
#include "wf/render/ground_renderer.h"

#include <algorithm>

#include "wf/core/transform.h"

namespace wf::render {

void GroundRenderer::describe(TypeBuilder<GroundRenderer>& t) {
  t.field("columns", &GroundRenderer::columns);
  t.field("rows", &GroundRenderer::rows);
  t.field("cellSize", &GroundRenderer::cellSize);
  t.field("heights", &GroundRenderer::heights);
  t.field("color", &GroundRenderer::color);
}
WF_REGISTER_COMPONENT(GroundRenderer);

bool GroundRenderer::valid() const {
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
  // On the far edge the cell index steps back so that c + 1 stays in the grid: with 5 columns and
  // u = 4, c is 3 and fu is 1.
  const int c = std::min(static_cast<int>(u), columns - 2);
  const int r = std::min(static_cast<int>(v), rows - 2);
  const auto h = [&](int cc, int rr) {
    return heights[static_cast<std::size_t>(rr * columns + cc)];
  };
  const float fu = u - static_cast<float>(c);
  const float fv = v - static_cast<float>(r);
  const float near_row = h(c, r) + (h(c + 1, r) - h(c, r)) * fu;
  const float far_row = h(c, r + 1) + (h(c + 1, r + 1) - h(c, r + 1)) * fu;
  height = transform().transform_point({local.x, near_row + (far_row - near_row) * fv, local.z}).y;
  return true;
}

}  // namespace wf::render
