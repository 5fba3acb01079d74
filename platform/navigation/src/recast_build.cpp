#include "recast_build.h"

#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <limits>
#include <memory>
#include <stdexcept>

namespace wf::nav_detail {
namespace {

constexpr int kVertsPerPoly = 6;
constexpr float kMaxEdgeLength = 12.0f;          // world units
constexpr float kMaxSimplificationError = 1.3f;  // cells
constexpr int kMinRegionSize = 8;                // cells across
constexpr int kMergeRegionSize = 20;
constexpr float kDetailSampleCells = 6.0f;
constexpr float kDetailMaxErrorCells = 1.0f;
constexpr std::uint8_t kMaxArea = 15;

struct RecastFree {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <typename T>
using RecastPtr = std::unique_ptr<T, RecastFree>;

template <typename T>
RecastPtr<T> allocated(T* p) {
  if (p == nullptr) throw std::bad_alloc();
  return RecastPtr<T>(p);
}

void require(bool condition, const char* message) {
  if (!condition) throw std::invalid_argument(message);
}

void check(bool ok, const char* stage) {
  if (!ok) throw std::runtime_error(std::string("navigation mesh build failed: ") + stage);
}

bool finite_positive(float v) {
  return std::isfinite(v) && v > 0.0f;
}

void validate(const NavGeometry& g, const NavBuildSettings& s) {
  require(!g.indices.empty() && g.indices.size() % 3 == 0,
          "navigation geometry needs whole index triples");
  require(std::all_of(g.indices.begin(), g.indices.end(),
                      [&](std::uint32_t i) { return i < g.vertices.size(); }),
          "navigation geometry index out of range");
  require(std::all_of(g.vertices.begin(), g.vertices.end(),
                      [](const glm::vec3& v) {
                        return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
                      }),
          "navigation geometry vertices must be finite");
  require(g.areas.empty() || g.areas.size() == g.indices.size() / 3,
          "navigation geometry needs one area per triangle");
  require(std::all_of(g.areas.begin(), g.areas.end(),
                      [](std::uint8_t a) { return a <= kMaxArea || a == nav_not_walkable; }),
          "navigation areas must be 0..15 or not walkable");
  const std::size_t triangles = g.indices.size() / 3;
  require(std::all_of(g.solids.begin(), g.solids.end(),
                      [&](const NavSolid& solid) {
                        return solid.first_triangle <= triangles &&
                               solid.triangle_count <= triangles - solid.first_triangle;
                      }),
          "navigation solid out of range");
  require(finite_positive(s.cell_size) && finite_positive(s.cell_height),
          "navigation cell sizes must be positive");
  require(finite_positive(s.agent_height) && std::isfinite(s.agent_radius) &&
              s.agent_radius >= 0.0f && std::isfinite(s.max_climb) && s.max_climb >= 0.0f,
          "navigation agent sizes must not be negative");
  require(std::isfinite(s.max_slope_degrees) && s.max_slope_degrees >= 0.0f &&
              s.max_slope_degrees < 90.0f,
          "navigation slope limit must be within 0..90 degrees");
}

// Recast areas: 0 is "nothing", so area a is stored as a + 1.
std::vector<unsigned char> triangle_areas(const NavGeometry& g, float max_slope_degrees) {
  const float min_up = std::cos(glm::radians(max_slope_degrees));
  const std::size_t count = g.indices.size() / 3;
  std::vector<unsigned char> out(count, RC_NULL_AREA);
  for (std::size_t t = 0; t < count; ++t) {
    const std::uint8_t area = g.areas.empty() ? 0 : g.areas[t];
    if (area == nav_not_walkable) continue;
    const glm::vec3& a = g.vertices[g.indices[3 * t]];
    const glm::vec3& b = g.vertices[g.indices[3 * t + 1]];
    const glm::vec3& c = g.vertices[g.indices[3 * t + 2]];
    const glm::vec3 n = glm::cross(b - a, c - a);
    const float length = glm::length(n);
    // Either winding counts: only the slope decides.
    if (length > 0.0f && std::abs(n.y) / length >= min_up) {
      out[t] = static_cast<unsigned char>(area + 1);
    }
  }
  return out;
}

// Fills the inside of each solid with unwalkable spans: every column whose
// centre line crosses the solid gets one span from its lowest to its highest
// crossing. Runs after the surfaces are rasterised, so that a walkable top
// face keeps its area when the fill merges with it.
void fill_solids(rcContext& context, const NavGeometry& g, const rcConfig& cfg, rcHeightfield& hf) {
  for (const NavSolid& solid : g.solids) {
    const auto vertex = [&](std::uint32_t t, int k) -> const glm::vec3& {
      return g.vertices[g.indices[3 * static_cast<std::size_t>(t) + static_cast<std::size_t>(k)]];
    };
    glm::vec3 low(std::numeric_limits<float>::max());
    glm::vec3 high(std::numeric_limits<float>::lowest());
    const std::uint32_t end = solid.first_triangle + solid.triangle_count;
    for (std::uint32_t t = solid.first_triangle; t < end; ++t) {
      for (int k = 0; k < 3; ++k) {
        low = glm::min(low, vertex(t, k));
        high = glm::max(high, vertex(t, k));
      }
    }
    const auto cell = [&](float world, int axis, int cells) {
      const float c = std::floor((world - cfg.bmin[axis]) / cfg.cs);
      return static_cast<int>(std::clamp(c, 0.0f, static_cast<float>(cells - 1)));
    };
    for (int z = cell(low.z, 2, cfg.height); z <= cell(high.z, 2, cfg.height); ++z) {
      for (int x = cell(low.x, 0, cfg.width); x <= cell(high.x, 0, cfg.width); ++x) {
        const float px = cfg.bmin[0] + (static_cast<float>(x) + 0.5f) * cfg.cs;
        const float pz = cfg.bmin[2] + (static_cast<float>(z) + 0.5f) * cfg.cs;
        float bottom = std::numeric_limits<float>::max();
        float top = std::numeric_limits<float>::lowest();
        for (std::uint32_t t = solid.first_triangle; t < end; ++t) {
          const glm::vec3& a = vertex(t, 0);
          const glm::vec3& b = vertex(t, 1);
          const glm::vec3& c = vertex(t, 2);
          // Barycentric weights of (px, pz) in the triangle seen from above.
          const float area = (b.x - a.x) * (c.z - a.z) - (c.x - a.x) * (b.z - a.z);
          if (std::abs(area) < 1e-8f) continue;  // upright: met by its neighbours
          const float wb = ((px - a.x) * (c.z - a.z) - (c.x - a.x) * (pz - a.z)) / area;
          const float wc = ((b.x - a.x) * (pz - a.z) - (px - a.x) * (b.z - a.z)) / area;
          if (wb < 0.0f || wc < 0.0f || wb + wc > 1.0f) continue;
          const float y = a.y + wb * (b.y - a.y) + wc * (c.y - a.y);
          bottom = std::min(bottom, y);
          top = std::max(top, y);
        }
        if (bottom > top) continue;
        const auto span_cell = [&](float y) {
          return std::clamp((y - cfg.bmin[1]) / cfg.ch, 0.0f,
                            static_cast<float>(RC_SPAN_MAX_HEIGHT));
        };
        const int smin = static_cast<int>(std::floor(span_cell(bottom)));
        const int smax = std::min(std::max(static_cast<int>(std::ceil(span_cell(top))), smin + 1),
                                  RC_SPAN_MAX_HEIGHT);
        check(rcAddSpan(&context, hf, x, z, static_cast<unsigned short>(smin),
                        static_cast<unsigned short>(smax), RC_NULL_AREA, cfg.walkableClimb),
              "solid fill");
      }
    }
  }
}

}  // namespace

std::vector<unsigned char> build_tile(const NavGeometry& geometry, const NavBuildSettings& s) {
  validate(geometry, s);
  rcContext context(false);

  std::vector<float> verts;
  verts.reserve(geometry.vertices.size() * 3);
  for (const glm::vec3& v : geometry.vertices) verts.insert(verts.end(), {v.x, v.y, v.z});
  const std::vector<int> tris(geometry.indices.begin(), geometry.indices.end());
  const int vertex_count = static_cast<int>(geometry.vertices.size());
  const int triangle_count = static_cast<int>(tris.size() / 3);
  const std::vector<unsigned char> areas = triangle_areas(geometry, s.max_slope_degrees);

  rcConfig cfg{};
  cfg.cs = s.cell_size;
  cfg.ch = s.cell_height;
  cfg.walkableSlopeAngle = s.max_slope_degrees;
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agent_height / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.max_climb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agent_radius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(kMaxEdgeLength / cfg.cs);
  cfg.maxSimplificationError = kMaxSimplificationError;
  cfg.minRegionArea = kMinRegionSize * kMinRegionSize;
  cfg.mergeRegionArea = kMergeRegionSize * kMergeRegionSize;
  cfg.maxVertsPerPoly = kVertsPerPoly;
  cfg.detailSampleDist = kDetailSampleCells * cfg.cs;
  cfg.detailSampleMaxError = kDetailMaxErrorCells * cfg.ch;
  rcCalcBounds(verts.data(), vertex_count, cfg.bmin, cfg.bmax);
  // Room above the highest surface for the agent to stand.
  cfg.bmax[1] += s.agent_height;
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  // Geometry narrower than a cell (a lone wall) rounds to an empty grid,
  // which Recast cannot rasterise into.
  if (cfg.width < 1 || cfg.height < 1) {
    throw std::runtime_error("navigation geometry has no walkable area");
  }

  const auto solid = allocated(rcAllocHeightfield());
  check(rcCreateHeightfield(&context, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs,
                            cfg.ch),
        "heightfield");
  check(rcRasterizeTriangles(&context, verts.data(), vertex_count, tris.data(), areas.data(),
                             triangle_count, *solid, cfg.walkableClimb),
        "rasterisation");
  fill_solids(context, geometry, cfg, *solid);
  rcFilterLowHangingWalkableObstacles(&context, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&context, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&context, cfg.walkableHeight, *solid);

  const auto compact = allocated(rcAllocCompactHeightfield());
  check(
      rcBuildCompactHeightfield(&context, cfg.walkableHeight, cfg.walkableClimb, *solid, *compact),
      "compact heightfield");
  if (cfg.walkableRadius > 0) {
    check(rcErodeWalkableArea(&context, cfg.walkableRadius, *compact), "erosion");
  }
  check(rcBuildDistanceField(&context, *compact), "distance field");
  check(rcBuildRegions(&context, *compact, 0, cfg.minRegionArea, cfg.mergeRegionArea), "regions");

  const auto contours = allocated(rcAllocContourSet());
  check(rcBuildContours(&context, *compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours),
        "contours");
  const auto polys = allocated(rcAllocPolyMesh());
  check(rcBuildPolyMesh(&context, *contours, cfg.maxVertsPerPoly, *polys), "polygons");
  if (polys->npolys == 0) throw std::runtime_error("navigation geometry has no walkable area");
  const auto detail = allocated(rcAllocPolyMeshDetail());
  check(rcBuildPolyMeshDetail(&context, *polys, *compact, cfg.detailSampleDist,
                              cfg.detailSampleMaxError, *detail),
        "detail mesh");

  std::vector<unsigned short> flags(static_cast<std::size_t>(polys->npolys));
  for (int i = 0; i < polys->npolys; ++i) {
    polys->areas[i] = static_cast<unsigned char>(polys->areas[i] - 1);
    flags[static_cast<std::size_t>(i)] = static_cast<unsigned short>(1u << polys->areas[i]);
  }

  dtNavMeshCreateParams params{};
  params.verts = polys->verts;
  params.vertCount = polys->nverts;
  params.polys = polys->polys;
  params.polyAreas = polys->areas;
  params.polyFlags = flags.data();
  params.polyCount = polys->npolys;
  params.nvp = polys->nvp;
  params.detailMeshes = detail->meshes;
  params.detailVerts = detail->verts;
  params.detailVertsCount = detail->nverts;
  params.detailTris = detail->tris;
  params.detailTriCount = detail->ntris;
  params.walkableHeight = s.agent_height;
  params.walkableRadius = s.agent_radius;
  params.walkableClimb = s.max_climb;
  std::copy(polys->bmin, polys->bmin + 3, params.bmin);
  std::copy(polys->bmax, polys->bmax + 3, params.bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;

  unsigned char* data = nullptr;
  int size = 0;
  check(dtCreateNavMeshData(&params, &data, &size), "tile packing (too many vertices?)");
  std::vector<unsigned char> tile(data, data + size);
  dtFree(data);
  return tile;
}

}  // namespace wf::nav_detail
