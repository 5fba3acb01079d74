#pragma once
// Turning a creature on the spot, as every creature of the world does:
// toward a point on the ground plane, a little more each step.

#include "wf/core/math.h"
#include "wf/core/transform.h"

namespace game {

// `v` with its vertical part set to 0.
wf::vec3 flat(wf::vec3 v);

// Spherical interpolation from the current rotation toward the rotation that
// looks along `direction` with world up as up, by `factor` clamped to [0, 1].
void turn_toward(wf::Transform& transform, wf::vec3 direction, float factor);

}  // namespace game
