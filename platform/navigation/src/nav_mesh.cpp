/*
 * Turns geometry and settings into a Detour mesh with its query object and answers point and path
 * queries on it. Building first tries the tiles cached under the key of the same input, and falls
 * back to a fresh build when there are none or Detour refuses them. The Detour mesh points into
 * the tile bytes held by the same MeshData, so those bytes must stay in place while the mesh
 * exists. Queries then run on that mesh through the shared query object.
 */
#include "wf/navigation/nav_mesh.h"

#include <DetourNavMeshQuery.h>

#include <array>
#include <glm/common.hpp>
#include <stdexcept>

#include "mesh_data.h"
#include "nav_cache.h"
#include "recast_build.h"

namespace wf::navigation {
namespace {

// Search nodes available to one query; a path search that uses them up ends with a partial
// corridor.
constexpr int kMaxQueryNodes = 2048;
// Limits both the polygons of a corridor and the corners of the path drawn through it.
constexpr int kMaxPathPolys = 256;

// The query goes first because it holds a pointer to the mesh.
void detach(detail::MeshData& data) {
  data.query.reset();
  data.mesh.reset();
}

// Hands the tiles to a fresh Detour mesh; false when Detour rejects them.
bool attach(detail::MeshData& data) {
  data.mesh.reset(dtAllocNavMesh());
  data.query.reset(dtAllocNavMeshQuery());
  if (!data.mesh || !data.query) throw std::bad_alloc();
  if (dtStatusFailed(data.mesh->init(&data.tiles.params))) return false;
  for (std::vector<unsigned char>& tile : data.tiles.tiles) {
    // The tile stays owned by `data`; Detour must not free it.
    if (dtStatusFailed(
            data.mesh->addTile(tile.data(), static_cast<int>(tile.size()), 0, 0, nullptr))) {
      detach(data);
      return false;
    }
  }
  // Runs after the tiles are in, and ties the query to this very mesh object, so replacing the
  // mesh means a new query too.
  return !dtStatusFailed(data.query->init(data.mesh.get(), kMaxQueryNodes));
}

}  // namespace

NavMesh::NavMesh(std::unique_ptr<detail::MeshData> data) : data_(std::move(data)) {}
NavMesh::NavMesh(NavMesh&&) noexcept = default;
NavMesh& NavMesh::operator=(NavMesh&&) noexcept = default;
// Defined here, where mesh_data.h makes MeshData a complete type, as deleting it requires.
NavMesh::~NavMesh() = default;

NavMesh NavMesh::build(const NavGeometry& geometry, const NavBuildSettings& settings,
                       const std::filesystem::path& cache_folder) {
  auto data = std::make_unique<detail::MeshData>();
  data->settings = settings;
  std::uint64_t key = 0;
  // An empty folder turns caching off: nothing is read or written and cache_file stays empty.
  if (!cache_folder.empty()) {
    key = detail::cache_key(geometry, settings);
    data->cache_file = detail::cache_path(cache_folder, key);
    if (auto cached = detail::read_cached_mesh(data->cache_file, key)) {
      data->tiles = std::move(*cached);
      // Stays false when Detour refuses the cached tiles, which sends the build down the same way
      // as a cache miss.
      data->from_cache = attach(*data);
    }
  }
  if (!data->from_cache) {
    detach(*data);  // before the tiles it points into are replaced
    data->tiles = detail::build_tiles(geometry, settings);
    // Stored before attaching, because Detour writes its polygon links into the tile bytes as
    // tiles are added.
    if (!cache_folder.empty()) detail::write_cached_mesh(data->cache_file, key, data->tiles);
    if (!attach(*data)) throw std::runtime_error("navigation mesh tiles were rejected");
  }
  return NavMesh(std::move(data));
}

bool NavMesh::loaded_from_cache() const {
  return data_->from_cache;
}
const std::filesystem::path& NavMesh::cache_file() const {
  return data_->cache_file;
}
const NavBuildSettings& NavMesh::settings() const {
  return data_->settings;
}

dtNavMesh& NavMesh::detour_mesh() {
  return *data_->mesh;
}

std::optional<glm::vec3> NavMesh::project(glm::vec3 point, glm::vec3 search_extents,
                                          std::uint32_t area_mask) const {
  const dtQueryFilter filter = detail::area_filter(area_mask);
  dtPolyRef ref = 0;
  glm::vec3 nearest{0.0f};
  const dtStatus status =
      data_->query->findNearestPoly(&point.x, &search_extents.x, &filter, &ref, &nearest.x);
  // Finding no polygon is a success to Detour, so the reference has to be tested as well.
  if (dtStatusFailed(status) || ref == 0) return std::nullopt;
  // Detour picks candidates by their bounds, so the nearest point of a
  // polygon that only reaches into the box with its corner may lie outside.
  const glm::vec3 offset = glm::abs(nearest - point);
  // With extents of 1, for example, a nearest point 1.4 away along x is turned down.
  if (offset.x > search_extents.x || offset.y > search_extents.y || offset.z > search_extents.z) {
    return std::nullopt;
  }
  return nearest;
}

std::vector<glm::vec3> NavMesh::find_path(glm::vec3 from, glm::vec3 to, glm::vec3 search_extents) {
  const dtQueryFilter filter = detail::area_filter(nav_all_areas);
  dtNavMeshQuery& query = *data_->query;
  dtPolyRef start = 0;
  dtPolyRef end = 0;
  glm::vec3 start_point{0.0f};
  glm::vec3 end_point{0.0f};
  query.findNearestPoly(&from.x, &search_extents.x, &filter, &start, &start_point.x);
  query.findNearestPoly(&to.x, &search_extents.x, &filter, &end, &end_point.x);
  // The statuses above need no test: a failed lookup leaves its reference at 0, just like an empty
  // search box.
  if (start == 0 || end == 0) return {};

  std::array<dtPolyRef, kMaxPathPolys> corridor{};
  int corridor_size = 0;
  if (dtStatusFailed(query.findPath(start, end, &start_point.x, &end_point.x, &filter,
                                    corridor.data(), &corridor_size, kMaxPathPolys)) ||
      corridor_size == 0) {
    return {};
  }
  // A partial corridor ends short of the goal: aim at its last polygon.
  const dtPolyRef last = corridor[static_cast<std::size_t>(corridor_size - 1)];
  if (last != end) {
    // Copied first, since the call below reads the goal and writes its result to end_point.
    const glm::vec3 goal = end_point;
    query.closestPointOnPoly(last, &goal.x, &end_point.x, nullptr);
  }

  std::vector<float> corners(3 * kMaxPathPolys);
  int corner_count = 0;
  // Pulls the corridor tight into corner points, three floats each. On failure the count stays 0
  // and the path comes out empty.
  query.findStraightPath(&start_point.x, &end_point.x, corridor.data(), corridor_size,
                         corners.data(), nullptr, nullptr, &corner_count, kMaxPathPolys);
  std::vector<glm::vec3> path;
  path.reserve(static_cast<std::size_t>(corner_count));
  for (int i = 0; i < corner_count; ++i) {
    const float* c = &corners[3 * static_cast<std::size_t>(i)];
    path.emplace_back(c[0], c[1], c[2]);
  }
  return path;
}

}  // namespace wf::navigation
