#pragma once
// Runs Recast over triangle geometry, one square tile of about 48 units at a
// time (whole cells, the grid starting at the geometry's lowest corner), and
// packs each tile for Detour. Bounded tiles keep polygons small on a wide
// floor, so an agent's local queries cost the same however large it grows.

#include "tiled_mesh.h"
#include "wf/navigation/nav_mesh.h"

namespace wf::navigation::detail {

// Throws std::invalid_argument for malformed geometry or settings and
// std::runtime_error when the build fails or leaves nothing walkable.
TiledMesh build_tiles(const NavGeometry& geometry, const NavBuildSettings& settings);

}  // namespace wf::navigation::detail
