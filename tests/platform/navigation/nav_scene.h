#pragma once
// Test ground: a flat 20 x 20 square around the origin with a solid wall
// block standing on it, x in [-1, 1], z in [-5, 5], 3 units high: taller
// than an agent, so its hollow inside would carry a mesh of its own.

#include <algorithm>
#include <array>
#include <cmath>

#include "wf/navigation/nav_mesh.h"

namespace wf::test {

inline constexpr float kHalfGround = 10.0f;
inline constexpr glm::vec3 kBlockMin{-1.0f, 0.0f, -5.0f};
inline constexpr glm::vec3 kBlockMax{1.0f, 3.0f, 5.0f};

inline void add_quad(navigation::NavGeometry& g, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d,
                     std::uint8_t area) {
  const auto base = static_cast<std::uint32_t>(g.vertices.size());
  g.vertices.insert(g.vertices.end(), {a, b, c, d});
  g.indices.insert(g.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  g.areas.insert(g.areas.end(), {area, area});
}

// A closed box of `lo`..`hi` that only blocks, marked as a solid.
inline void add_box(navigation::NavGeometry& g, glm::vec3 lo, glm::vec3 hi) {
  const std::array<std::array<glm::vec3, 4>, 6> faces{{
      {{{lo.x, hi.y, lo.z}, {lo.x, hi.y, hi.z}, {hi.x, hi.y, hi.z}, {hi.x, hi.y, lo.z}}},  // top
      {{{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z}, {lo.x, lo.y, hi.z}}},  // bottom
      {{{lo.x, lo.y, lo.z}, {lo.x, hi.y, lo.z}, {lo.x, hi.y, hi.z}, {lo.x, lo.y, hi.z}}},
      {{{hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {hi.x, hi.y, lo.z}}},
      {{{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {lo.x, hi.y, lo.z}}},
      {{{lo.x, lo.y, hi.z}, {lo.x, hi.y, hi.z}, {hi.x, hi.y, hi.z}, {hi.x, lo.y, hi.z}}},
  }};
  const auto first = static_cast<std::uint32_t>(g.indices.size() / 3);
  for (const auto& f : faces) add_quad(g, f[0], f[1], f[2], f[3], navigation::nav_not_walkable);
  g.solids.push_back({first, 2 * static_cast<std::uint32_t>(faces.size())});
}

inline navigation::NavGeometry ground_with_block(bool with_block = true) {
  navigation::NavGeometry g;
  const float h = kHalfGround;
  add_quad(g, {-h, 0, -h}, {-h, 0, h}, {h, 0, h}, {h, 0, -h}, 0);
  if (with_block) add_box(g, kBlockMin, kBlockMax);
  return g;
}

// Whether `p` lies within `margin` of the block's footprint, seen from above.
inline bool over_block(glm::vec3 p, float margin) {
  const float dx = std::max({kBlockMin.x - p.x, 0.0f, p.x - kBlockMax.x});
  const float dz = std::max({kBlockMin.z - p.z, 0.0f, p.z - kBlockMax.z});
  return std::hypot(dx, dz) < margin;
}

// Distance seen from above: the mesh surface lies up to a cell height over
// the ground it was built from.
inline float flat_distance(glm::vec3 a, glm::vec3 b) {
  return std::hypot(a.x - b.x, a.z - b.z);
}

}  // namespace wf::test
