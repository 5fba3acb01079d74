#pragma once
// A navigation mesh built from triangle geometry, with point projection and
// path queries. Areas 0..15 select polygons by bit in an area mask; area 0 is
// plain walkable ground.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "wf/core/math.h"

class dtNavMesh;

namespace wf::navigation {

namespace detail {
struct MeshData;
}

inline constexpr std::uint32_t nav_all_areas = 0xffffu;
// Area of a triangle that only blocks (walls, rocks, furniture).
inline constexpr std::uint8_t nav_not_walkable = 0xff;

// A closed convex volume among the triangles (a box, a rock), given as a run
// of consecutive triangles. Only surfaces are rasterised, so without this
// the hollow inside of anything taller than an agent would carry a mesh.
struct NavSolid {
  std::uint32_t first_triangle = 0;
  std::uint32_t triangle_count = 0;
};

struct NavGeometry {
  std::vector<vec3> vertices;
  std::vector<std::uint32_t> indices;  // triangles as index triples
  // One per triangle: an area 0..15 or nav_not_walkable. Empty means area 0
  // throughout. Triangles steeper than the slope limit never carry agents.
  std::vector<std::uint8_t> areas;
  std::vector<NavSolid> solids;
};

struct NavBuildSettings {
  float agent_radius = 0.5f;
  float agent_height = 2.0f;
  float max_climb = 0.4f;
  float max_slope_degrees = 45.0f;
  float cell_size = 0.2f;    // horizontal voxel size
  float cell_height = 0.1f;  // vertical voxel size
};

class NavMesh {
 public:
  // Builds the mesh. With a cache folder, a file there made from the same
  // geometry and settings is loaded instead; otherwise the built mesh is
  // written there. An unreadable or damaged cache file is rebuilt. Throws
  // std::invalid_argument for malformed input and std::runtime_error when
  // nothing walkable is left.
  static NavMesh build(const NavGeometry& geometry, const NavBuildSettings& settings,
                       const std::filesystem::path& cache_folder = {});

  NavMesh(NavMesh&&) noexcept;
  NavMesh& operator=(NavMesh&&) noexcept;
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;
  ~NavMesh();

  bool loaded_from_cache() const;
  // The cache file used or written; empty without a cache folder.
  const std::filesystem::path& cache_file() const;
  const NavBuildSettings& settings() const;

  // The nearest point of the mesh inside the box of `search_extents`
  // half-sizes around `point`, on polygons whose area is in `area_mask`;
  // nothing when no such point lies inside the box.
  std::optional<vec3> project(vec3 point, vec3 search_extents,
                              std::uint32_t area_mask = nav_all_areas) const;

  // Corner points of the shortest path from the mesh point nearest `from`
  // towards the one nearest `to`, both ends included. When `to` cannot be
  // reached the path ends at the reachable point closest to it. Empty when
  // either end is off the mesh.
  std::vector<vec3> find_path(vec3 from, vec3 to, vec3 search_extents = {2.0f, 4.0f, 2.0f});

  // The Detour mesh underneath, for measurements and tools that talk to
  // Detour directly.
  dtNavMesh& detour_mesh();

 private:
  friend class NavWorld;
  explicit NavMesh(std::unique_ptr<detail::MeshData> data);
  std::unique_ptr<detail::MeshData> data_;
};

}  // namespace wf::navigation
