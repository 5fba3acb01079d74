/*
 * Builds tiled Detour mesh data from triangles with Recast. The input is validated and converted
 * once, then a grid of square tiles is laid over its bounds and each tile runs through the whole
 * chain from voxels over regions and contours to polygons. Tiles without polygons are left out.
 * The mesh parameters come last, since the polygon index width depends on the fullest tile. Bad
 * input throws std::invalid_argument, while a build that fails or finds nothing to walk on throws
 * std::runtime_error, and callers can treat the two differently.
 */
#include "recast_build.h"

#include <DetourAlloc.h>
#include <DetourCommon.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>

namespace wf::navigation::detail {
namespace {

// The most that Detour allows per polygon.
constexpr int kVertsPerPoly = 6;
constexpr float kMaxEdgeLength = 12.0f;          // world units
constexpr float kMaxSimplificationError = 1.3f;  // cells
// Squared before use: regions below 8 * 8 = 64 cells are dropped.
constexpr int kMinRegionSize = 8;                // cells across
// Squared likewise: regions below 400 cells are merged into a neighbour where possible.
constexpr int kMergeRegionSize = 20;
constexpr float kDetailSampleCells = 6.0f;
constexpr float kDetailMaxErrorCells = 1.0f;
// Each area becomes one bit of Detour's 16-bit polygon flags, so 15 is the highest that fits.
constexpr std::uint8_t kMaxArea = 15;
constexpr float kTileSide = 48.0f;  // world units

// Lets one deleter type serve all Recast objects, by overload on the pointer type.
struct RecastFree {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <typename T>
using RecastPtr = std::unique_ptr<T, RecastFree>;

// Takes ownership at once, so that a later stage that throws leaks nothing.
template <typename T>
RecastPtr<T> allocated(T* p) {
  if (p == nullptr) throw std::bad_alloc();
  return RecastPtr<T>(p);
}

// For mistakes of the caller; check() is for stages that fail on valid input.
void require(bool condition, const char* message) {
  if (!condition) throw std::invalid_argument(message);
}

void check(bool ok, const char* stage) {
  if (!ok) throw std::runtime_error(std::string("navigation mesh build failed: ") + stage);
}

bool finite_positive(float v) {
  return std::isfinite(v) && v > 0.0f;
}

// Later code indexes vertices, areas and solids unchecked and relies on these tests.
void validate(const NavGeometry& g, const NavBuildSettings& s) {
  require(!g.indices.empty() && g.indices.size() % 3 == 0,
          "navigation geometry needs whole index triples");
  // Must come before any access to vertices through indices.
  require(std::all_of(g.indices.begin(), g.indices.end(),
                      [&](std::uint32_t i) { return i < g.vertices.size(); }),
          "navigation geometry index out of range");
  require(std::all_of(g.vertices.begin(), g.vertices.end(),
                      [](const glm::vec3& v) {
                        return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
                      }),
          "navigation geometry vertices must be finite");
  // An empty list is allowed and puts every triangle in area 0.
  require(g.areas.empty() || g.areas.size() == g.indices.size() / 3,
          "navigation geometry needs one area per triangle");
  require(std::all_of(g.areas.begin(), g.areas.end(),
                      [](std::uint8_t a) { return a <= kMaxArea || a == nav_not_walkable; }),
          "navigation areas must be 0..15 or not walkable");
  const std::size_t triangles = g.indices.size() / 3;
  require(std::all_of(g.solids.begin(), g.solids.end(),
                      [&](const NavSolid& solid) {
                        // Compared by subtraction because the sum could overflow. Of 10 triangles,
                        // a solid starting at 8 may have at most 2.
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
  // The upward part of a unit normal is the cosine of the slope, so a limit of 45 degrees asks for
  // at least about 0.707.
  const float min_up = std::cos(glm::radians(max_slope_degrees));
  const std::size_t count = g.indices.size() / 3;
  // Triangles that are too steep, without surface or not walkable keep the null area. They are
  // still rasterised and so act as obstacles.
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
    // Inverted limits, so that the first vertex replaces both.
    glm::vec3 low(std::numeric_limits<float>::max());
    glm::vec3 high(std::numeric_limits<float>::lowest());
    const std::uint32_t end = solid.first_triangle + solid.triangle_count;
    for (std::uint32_t t = solid.first_triangle; t < end; ++t) {
      for (int k = 0; k < 3; ++k) {
        low = glm::min(low, vertex(t, k));
        high = glm::max(high, vertex(t, k));
      }
    }
    if (low.x > cfg.bmax[0] || high.x < cfg.bmin[0] || low.z > cfg.bmax[2] ||
        high.z < cfg.bmin[2]) {
      continue;  // outside this tile
    }
    // Clamped to the grid, so a solid that reaches beyond the tile is filled up to the tile's
    // edge.
    const auto cell = [&](float world, int axis, int cells) {
      const float c = std::floor((world - cfg.bmin[axis]) / cfg.cs);
      return static_cast<int>(std::clamp(c, 0.0f, static_cast<float>(cells - 1)));
    };
    for (int z = cell(low.z, 2, cfg.height); z <= cell(high.z, 2, cfg.height); ++z) {
      for (int x = cell(low.x, 0, cfg.width); x <= cell(high.x, 0, cfg.width); ++x) {
        // Each column is sampled at its centre; a solid thin enough to pass between centres gets
        // no fill there.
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
          // Seen from above an upright triangle is a line, and dividing by its area would blow up
          // the weights.
          if (std::abs(area) < 1e-8f) continue;  // upright: met by its neighbours
          // The area is signed, and dividing by it makes the weights come out the same for either
          // winding.
          const float wb = ((px - a.x) * (c.z - a.z) - (c.x - a.x) * (pz - a.z)) / area;
          const float wc = ((b.x - a.x) * (pz - a.z) - (px - a.x) * (b.z - a.z)) / area;
          // Points on an edge count as inside, so a centre on the seam of two triangles is not
          // missed.
          if (wb < 0.0f || wc < 0.0f || wb + wc > 1.0f) continue;
          const float y = a.y + wb * (b.y - a.y) + wc * (c.y - a.y);
          bottom = std::min(bottom, y);
          top = std::max(top, y);
        }
        // Still inverted when no triangle was crossed.
        if (bottom > top) continue;
        const auto span_cell = [&](float y) {
          return std::clamp((y - cfg.bmin[1]) / cfg.ch, 0.0f,
                            static_cast<float>(RC_SPAN_MAX_HEIGHT));
        };
        // Rounded outwards to whole cells: with a floor of 0 and cells 0.2 high, a crossing from
        // 0.25 to 1.1 becomes 1.25 to 5.5 and fills cells 1 to 6.
        const int smin = static_cast<int>(std::floor(span_cell(bottom)));
        // A flat solid would otherwise give an empty span.
        const int smax = std::min(std::max(static_cast<int>(std::ceil(span_cell(top))), smin + 1),
                                  RC_SPAN_MAX_HEIGHT);
        // When span tops lie within the climb height of each other, Recast keeps the higher area
        // number. The null area is 0, so a walkable top face wins over the fill.
        check(rcAddSpan(&context, hf, x, z, static_cast<unsigned short>(smin),
                        static_cast<unsigned short>(smax), RC_NULL_AREA, cfg.walkableClimb),
              "solid fill");
      }
    }
  }
}

// What every tile's build reads: the geometry in Recast's arrays.
struct Input {
  // A reference, so the geometry must outlive this object.
  const NavGeometry& geometry;
  std::vector<float> verts;
  std::vector<int> tris;
  std::vector<unsigned char> areas;
  std::vector<float> triangle_bounds;  // per triangle: min x, min z, max x, max z
};

// Flattens the geometry once for all tiles. The bounds let each tile pick its triangles without
// going back to the vertices.
Input prepare(const NavGeometry& geometry, const NavBuildSettings& s) {
  Input in{geometry, {}, {}, triangle_areas(geometry, s.max_slope_degrees), {}};
  in.verts.reserve(geometry.vertices.size() * 3);
  for (const glm::vec3& v : geometry.vertices) in.verts.insert(in.verts.end(), {v.x, v.y, v.z});
  in.tris.assign(geometry.indices.begin(), geometry.indices.end());
  in.triangle_bounds.reserve(geometry.indices.size() / 3 * 4);
  for (std::size_t t = 0; t < geometry.indices.size(); t += 3) {
    const glm::vec3& a = geometry.vertices[geometry.indices[t]];
    const glm::vec3& b = geometry.vertices[geometry.indices[t + 1]];
    const glm::vec3& c = geometry.vertices[geometry.indices[t + 2]];
    in.triangle_bounds.insert(in.triangle_bounds.end(),
                              {std::min({a.x, b.x, c.x}), std::min({a.z, b.z, c.z}),
                               std::max({a.x, b.x, c.x}), std::max({a.z, b.z, c.z})});
  }
  return in;
}

// Compares x and z and leaves height out, since tiles span the full height. Touching counts as
// overlapping.
bool overlaps(const float* bounds, const rcConfig& cfg) {
  return bounds[0] <= cfg.bmax[0] && bounds[2] >= cfg.bmin[0] && bounds[1] <= cfg.bmax[2] &&
         bounds[3] >= cfg.bmin[2];
}

// The tile at grid cell (x, z), or nothing when it carries no polygons.
// `cfg` holds the settings shared by all tiles; its bounds are the tile's
// grown by the border, which lets each tile see the obstacles just outside
// it so that the edges of neighbouring tiles meet.
std::optional<std::vector<unsigned char>> build_tile(const Input& in, const NavBuildSettings& s,
                                                     rcConfig cfg, int tile_x, int tile_z) {
  // Without logging and timers.
  rcContext context(false);
  std::vector<int> tris;
  std::vector<unsigned char> areas;
  // Picks the indices and areas of the triangles near this tile; the indices still refer to the
  // full vertex array.
  for (std::size_t t = 0; t < in.areas.size(); ++t) {
    if (!overlaps(&in.triangle_bounds[4 * t], cfg)) continue;
    tris.insert(tris.end(), in.tris.begin() + static_cast<std::ptrdiff_t>(3 * t),
                in.tris.begin() + static_cast<std::ptrdiff_t>(3 * t + 3));
    areas.push_back(in.areas[t]);
  }
  if (areas.empty()) return std::nullopt;

  const auto solid = allocated(rcAllocHeightfield());
  check(rcCreateHeightfield(&context, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs,
                            cfg.ch),
        "heightfield");
  check(rcRasterizeTriangles(&context, in.verts.data(), static_cast<int>(in.verts.size() / 3),
                             tris.data(), areas.data(), static_cast<int>(areas.size()), *solid,
                             cfg.walkableClimb),
        "rasterisation");
  fill_solids(context, in.geometry, cfg, *solid);
  // Has to run before the ledge filter, so that kerbs and steps low enough to climb are walkable
  // by the time ledges are judged.
  rcFilterLowHangingWalkableObstacles(&context, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&context, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&context, cfg.walkableHeight, *solid);

  const auto compact = allocated(rcAllocCompactHeightfield());
  check(
      rcBuildCompactHeightfield(&context, cfg.walkableHeight, cfg.walkableClimb, *solid, *compact),
      "compact heightfield");
  // No walkable span is left after filtering, which is normal for a tile of walls.
  if (compact->spanCount == 0) return std::nullopt;
  // Pulls the walkable area back from walls and ledges by the agent's radius, so that the agent's
  // centre may use all of the resulting mesh.
  if (cfg.walkableRadius > 0) {
    check(rcErodeWalkableArea(&context, cfg.walkableRadius, *compact), "erosion");
  }
  // The region step below grows its regions from these distances.
  check(rcBuildDistanceField(&context, *compact), "distance field");
  // The border cells take part up to here but are marked as border, so no polygons come from them.
  check(rcBuildRegions(&context, *compact, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea),
        "regions");

  const auto contours = allocated(rcAllocContourSet());
  check(rcBuildContours(&context, *compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours),
        "contours");
  const auto polys = allocated(rcAllocPolyMesh());
  check(rcBuildPolyMesh(&context, *contours, cfg.maxVertsPerPoly, *polys), "polygons");
  if (polys->npolys == 0) return std::nullopt;
  const auto detail = allocated(rcAllocPolyMeshDetail());
  // Adds height detail from the compact field, as the polygons alone follow the ground just
  // roughly.
  check(rcBuildPolyMeshDetail(&context, *polys, *compact, cfg.detailSampleDist,
                              cfg.detailSampleMaxError, *detail),
        "detail mesh");

  std::vector<unsigned short> flags(static_cast<std::size_t>(polys->npolys));
  for (int i = 0; i < polys->npolys; ++i) {
    // Undoes the shift made for Recast, where 0 means nothing, and gives each polygon the flag bit
    // of its area: stored 4 becomes area 3 with flag 8.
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
  // Detour wants world units here, unlike the cell counts in `cfg`.
  params.walkableHeight = s.agent_height;
  params.walkableRadius = s.agent_radius;
  params.walkableClimb = s.max_climb;
  params.tileX = tile_x;
  // Detour calls the second axis of its tile grid y; in the world it is z.
  params.tileY = tile_z;
  // The polygon mesh's bounds are the tile's own, without the border.
  std::copy(polys->bmin, polys->bmin + 3, params.bmin);
  std::copy(polys->bmax, polys->bmax + 3, params.bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  // The tree speeds up finding the polygons in a box, which nearest-point queries rely on.
  params.buildBvTree = true;

  unsigned char* data = nullptr;
  int size = 0;
  check(dtCreateNavMeshData(&params, &data, &size), "tile packing (too many vertices?)");
  // Copied into a vector, because Detour's buffer must go back through dtFree.
  std::vector<unsigned char> tile(data, data + size);
  dtFree(data);
  return tile;
}

// Bits needed to number `count` things: 5 rounds up to 8 and needs 3 bits. Zero is treated as one
// and needs none.
int bits_for(int count) {
  return static_cast<int>(dtIlog2(dtNextPow2(static_cast<unsigned int>(std::max(count, 1)))));
}

}  // namespace

TiledMesh build_tiles(const NavGeometry& geometry, const NavBuildSettings& s) {
  // Comes first, as everything after it assumes valid input.
  validate(geometry, s);
  const Input in = prepare(geometry, s);

  rcConfig cfg{};
  cfg.cs = s.cell_size;
  cfg.ch = s.cell_height;
  cfg.walkableSlopeAngle = s.max_slope_degrees;
  // Rounding favours caution: height and radius go up, climb goes down. With cells 0.3 high, a
  // height of 2 becomes 7 cells and a climb of 0.4 becomes 1.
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
  // Whole cells, so tile edges fall on the cell grid: cells of 0.3 give 160 per tile. Cells larger
  // than a tile still give 1.
  cfg.tileSize = std::max(1, static_cast<int>(std::round(kTileSide / cfg.cs)));
  // Erosion spoils the outer cells up to the agent's radius; the 3 extra cells keep that clear of
  // the tile proper.
  cfg.borderSize = cfg.walkableRadius + 3;
  // The grid that is rasterised includes the border on both sides, while tileSize does not.
  cfg.width = cfg.tileSize + 2 * cfg.borderSize;
  cfg.height = cfg.width;

  float world_min[3];
  float world_max[3];
  rcCalcBounds(in.verts.data(), static_cast<int>(geometry.vertices.size()), world_min, world_max);
  // Room above the highest surface for the agent to stand.
  world_max[1] += s.agent_height;
  int cells_x = 0;
  int cells_z = 0;
  rcCalcGridSize(world_min, world_max, cfg.cs, &cells_x, &cells_z);
  // Geometry narrower than a cell (a lone wall) rounds to an empty grid.
  if (cells_x < 1 || cells_z < 1) {
    throw std::runtime_error("navigation geometry has no walkable area");
  }
  // Rounded up, so 161 cells with tiles of 160 give two tiles.
  const int tiles_x = (cells_x + cfg.tileSize - 1) / cfg.tileSize;
  const int tiles_z = (cells_z + cfg.tileSize - 1) / cfg.tileSize;
  const float side = static_cast<float>(cfg.tileSize) * cfg.cs;
  const float border = static_cast<float>(cfg.borderSize) * cfg.cs;

  TiledMesh out;
  int max_polys = 0;
  for (int z = 0; z < tiles_z; ++z) {
    for (int x = 0; x < tiles_x; ++x) {
      // A copy per tile, of which just the bounds differ. Neighbours overlap by twice the border.
      rcConfig tile = cfg;
      tile.bmin[0] = world_min[0] + static_cast<float>(x) * side - border;
      tile.bmin[1] = world_min[1];
      tile.bmin[2] = world_min[2] + static_cast<float>(z) * side - border;
      tile.bmax[0] = world_min[0] + static_cast<float>(x + 1) * side + border;
      tile.bmax[1] = world_max[1];
      tile.bmax[2] = world_min[2] + static_cast<float>(z + 1) * side + border;
      if (auto data = build_tile(in, s, tile, x, z)) {
        // Tile data starts with Detour's header, which holds the polygon count.
        const auto* header = reinterpret_cast<const dtMeshHeader*>(data->data());
        max_polys = std::max(max_polys, header->polyCount);
        out.tiles.push_back(std::move(*data));
      }
    }
  }
  if (out.tiles.empty()) throw std::runtime_error("navigation geometry has no walkable area");
  // Detour's 32-bit polygon references hold the tile and polygon indices in
  // 22 bits, the rest being the salt.
  const int tile_bits = bits_for(tiles_x * tiles_z);
  const int poly_bits = bits_for(max_polys);
  // 100 tiles take 7 bits and leave 15, enough for 32768 polygons per tile. The 10 bits kept for
  // the salt are the fewest that Detour accepts.
  if (tile_bits + poly_bits > 22) {
    throw std::runtime_error("navigation mesh too large: too many tiles or polygons");
  }
  // The origin is the corner of the first tile without its border, matching the tile coordinates
  // stored in each tile.
  std::copy(world_min, world_min + 3, out.params.orig);
  out.params.tileWidth = side;
  out.params.tileHeight = side;
  // Counts the whole grid, empty tiles included, so there is room for every tile in the list.
  out.params.maxTiles = 1 << tile_bits;
  out.params.maxPolys = 1 << poly_bits;
  return out;
}

}  // namespace wf::navigation::detail
