#pragma once
// A navigation mesh as Detour takes it: the grid's layout and one packed
// tile per cell of the grid that carries any polygons.

#include <DetourNavMesh.h>

#include <vector>

namespace wf::navigation::detail {

struct TiledMesh {
  dtNavMeshParams params{};
  // Each tile's header holds its grid cell.
  std::vector<std::vector<unsigned char>> tiles;
};

}  // namespace wf::navigation::detail
