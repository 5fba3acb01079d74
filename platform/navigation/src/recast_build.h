#pragma once
// Runs Recast over triangle geometry and packs the result as one Detour tile.

#include <wf/navigation/nav_mesh.h>

#include <vector>

namespace wf::nav_detail {

// Throws std::invalid_argument for malformed geometry or settings and
// std::runtime_error when the build fails or leaves nothing walkable.
std::vector<unsigned char> build_tile(const NavGeometry& geometry,
                                      const NavBuildSettings& settings);

}  // namespace wf::nav_detail
