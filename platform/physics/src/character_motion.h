#pragma once
// Collide-and-slide movement of a character controller's capsule.

#include "wf/physics/physics_types.h"

namespace wf::physics::detail {

struct WorldState;
struct ControllerRecord;
struct ColliderRecord;

// Moves the capsule by `motion`: the rising part first, then the horizontal
// part lifted by the step offset, then down again by the lift plus the
// falling part. A step that ends anywhere but on walkable ground is taken
// back and the horizontal part redone without the lift, so steep slopes and
// tall steps stay unclimbable.
MoveResult move_character(WorldState& state, ControllerRecord& controller, ColliderRecord& capsule,
                          glm::vec3 motion);

}  // namespace wf::physics::detail
