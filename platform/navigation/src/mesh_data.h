#pragma once
// What a NavMesh owns: the Detour tiles, the mesh over them and a query.

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "tiled_mesh.h"
#include "wf/navigation/nav_mesh.h"

namespace wf::navigation::detail {

struct NavMeshDeleter {
  void operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }
};
struct NavQueryDeleter {
  void operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }
};

struct MeshData {
  NavBuildSettings settings;
  bool from_cache = false;
  std::filesystem::path cache_file;
  // Detour patches the tiles in place and keeps pointing into them, so the
  // bytes live here, declared before the mesh that uses them.
  TiledMesh tiles;
  std::unique_ptr<dtNavMesh, NavMeshDeleter> mesh;
  std::unique_ptr<dtNavMeshQuery, NavQueryDeleter> query;
};

// A filter admitting the polygons whose area bit is in `area_mask`.
inline dtQueryFilter area_filter(std::uint32_t area_mask) {
  dtQueryFilter filter;
  filter.setIncludeFlags(static_cast<unsigned short>(area_mask & nav_all_areas));
  filter.setExcludeFlags(0);
  return filter;
}

}  // namespace wf::navigation::detail
