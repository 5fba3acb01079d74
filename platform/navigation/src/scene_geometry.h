#pragma once
// The navigation geometry of the loaded scenes: the surfaces of their static,
// solid colliders marked walkable or obstacle, in world space.

#include "wf/navigation/nav_mesh.h"
#include "wf/physics/physics_types.h"

namespace wf {
class Engine;
class Scene;
}  // namespace wf

namespace wf::navigation::detail {

NavGeometry collect_geometry(const Engine& engine);
// The geometry the loaded scenes will have once `staged`, built but not
// active yet, replaces them: its colliders as they will be once active, then
// the persistent scene's, in the order collect_geometry will visit them.
NavGeometry collect_geometry(Engine& engine, const Scene& staged);

// Appends `shape`, placed at `frame`, with every triangle in `area`. Boxes,
// spheres and capsules are closed and become solids.
void append_shape(NavGeometry& geometry, const physics::ColliderShape& shape,
                  const physics::Pose& frame, std::uint8_t area);

}  // namespace wf::navigation::detail
