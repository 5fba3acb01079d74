/*
 * Generates plain triangle lists, with no shared vertices, for the primitives and the ground.
 * Sphere, capsule and cylinder are profiles that lathe turns about the y axis, while the box and
 * plane are built directly from their corners. ground_triangles makes two triangles per grid cell
 * in the object's own frame, with normals taken from the height slopes.
 */
#include "mesh_shapes.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace wf::render {

namespace {

constexpr int kSlices = 24;
constexpr int kArcSteps = 8;  // per quarter circle

// A point of a profile turned about the y axis: radius and height, and the
// normal's radial and vertical parts.
struct ProfilePoint {
  float radius;
  float y;
  float normal_radial;
  float normal_y;
};

MeshVertex turned(const ProfilePoint& p, float angle) {
  const float c = std::cos(angle);
  const float s = std::sin(angle);
  return {{p.radius * c, p.y, p.radius * s},
          glm::normalize(vec3(p.normal_radial * c, p.normal_y, p.normal_radial * s))};
}

// Each pair of neighbouring profile points becomes a band of 24 quads, two triangles each. A
// sphere's 17 points give 16 bands, or 2304 vertices. Two points at the same place with different
// normals make a band without area, which is how a profile gets a hard edge.
std::vector<MeshVertex> lathe(const std::vector<ProfilePoint>& profile) {
  std::vector<MeshVertex> out;
  for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
    for (int j = 0; j < kSlices; ++j) {
      const float a0 = glm::two_pi<float>() * static_cast<float>(j) / kSlices;
      const float a1 = glm::two_pi<float>() * static_cast<float>(j + 1) / kSlices;
      const MeshVertex p00 = turned(profile[i], a0);
      const MeshVertex p01 = turned(profile[i], a1);
      const MeshVertex p10 = turned(profile[i + 1], a0);
      const MeshVertex p11 = turned(profile[i + 1], a1);
      out.insert(out.end(), {p00, p10, p11, p00, p11, p01});
    }
  }
  return out;
}

// A half-circle of radius 0.5 from the bottom pole to the top one, its
// lower quarter centred at `low` and its upper quarter at `high`.
std::vector<ProfilePoint> rounded(float low, float high) {
  std::vector<ProfilePoint> profile;
  for (int i = 0; i <= 2 * kArcSteps; ++i) {
    // The angle runs from -90 to 90 degrees in 16 steps, so i = 8 is the equator.
    const float angle = -glm::half_pi<float>() + glm::pi<float>() * static_cast<float>(i) /
                                                     static_cast<float>(2 * kArcSteps);
    const float centre = i <= kArcSteps ? low : high;
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    profile.push_back({0.5f * c, centre + 0.5f * s, c, s});
    // A capsule needs the equator twice, once at each centre, so that lathe draws the straight
    // side between them. For a sphere the two would coincide, so the second is left out.
    if (i == kArcSteps && high != low) profile.push_back({0.5f, high, 1, 0});
  }
  return profile;
}

std::vector<MeshVertex> box() {
  std::vector<MeshVertex> out;
  for (int axis = 0; axis < 3; ++axis) {
    for (const float side : {-1.0f, 1.0f}) {
      vec3 n(0);
      n[axis] = side;
      vec3 u(0);
      // u and v are half edges along the other two axes. For axis 0 and side 1 they point along y
      // and z, and the corners are (0.5, ±0.5, ±0.5).
      u[(axis + 1) % 3] = 0.5f;
      vec3 v(0);
      v[(axis + 2) % 3] = 0.5f;
      const vec3 c = n * 0.5f;
      const MeshVertex a{c - u - v, n}, b{c + u - v, n}, d{c + u + v, n}, e{c - u + v, n};
      out.insert(out.end(), {a, b, d, a, d, e});
    }
  }
  return out;
}

}  // namespace

std::vector<MeshVertex> primitive_triangles(Primitive primitive) {
  switch (primitive) {
    case Primitive::box:
      return box();
    case Primitive::sphere:
      return lathe(rounded(0, 0));
    case Primitive::capsule:
      return lathe(rounded(-0.5f, 0.5f));
    case Primitive::cylinder:
      // Each rim appears twice, with the cap's normal and then the side's, so shading breaks
      // sharply there instead of blending around the edge.
      return lathe({{0, -1, 0, -1},
                    {0.5f, -1, 0, -1},
                    {0.5f, -1, 1, 0},
                    {0.5f, 1, 1, 0},
                    {0.5f, 1, 0, 1},
                    {0, 1, 0, 1}});
    case Primitive::plane: {
      const vec3 n = kUp;
      const MeshVertex a{{-0.5f, 0, -0.5f}, n}, b{{0.5f, 0, -0.5f}, n}, c{{0.5f, 0, 0.5f}, n},
          d{{-0.5f, 0, 0.5f}, n};
      return {a, b, c, a, c, d};
    }
  }
  return {};
}

std::vector<MeshVertex> ground_triangles(const GroundRenderer& ground) {
  if (!ground.valid()) return {};
  const int columns = ground.columns;
  const int rows = ground.rows;
  const auto height = [&](int c, int r) {
    // Clamping lets the normals of border points ask for neighbours beyond the grid without
    // reading outside heights.
    c = std::clamp(c, 0, columns - 1);
    r = std::clamp(r, 0, rows - 1);
    return ground.heights[static_cast<std::size_t>(r * columns + c)];
  };
  // Smooth shading: each grid point's normal comes from its neighbours' slope.
  const auto vertex = [&](int c, int r) {
    const float slope_x = (height(c + 1, r) - height(c - 1, r)) / (2 * ground.cellSize);
    const float slope_z = (height(c, r + 1) - height(c, r - 1)) / (2 * ground.cellSize);
    // A surface of height h has the normal (-dh/dx, 1, -dh/dz): a slope of 1 along x gives about
    // (-0.71, 0.71, 0).
    return MeshVertex{{static_cast<float>(c) * ground.cellSize, height(c, r),
                       static_cast<float>(r) * ground.cellSize},
                      glm::normalize(vec3(-slope_x, 1, -slope_z))};
  };
  std::vector<MeshVertex> out;
  // Six vertices per cell: a 3 by 3 grid has 4 cells and 24 vertices.
  out.reserve(static_cast<std::size_t>((columns - 1) * (rows - 1)) * 6);
  for (int r = 0; r + 1 < rows; ++r) {
    for (int c = 0; c + 1 < columns; ++c) {
      const MeshVertex p00 = vertex(c, r), p10 = vertex(c + 1, r), p01 = vertex(c, r + 1),
                       p11 = vertex(c + 1, r + 1);
      out.insert(out.end(), {p00, p11, p01, p00, p10, p11});
    }
  }
  return out;
}

}  // namespace wf::render
