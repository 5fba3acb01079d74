#pragma once
// Small vector helpers the world's components share.

#include "wf/core/math.h"

namespace game {

// Interpolates two points taken as vectors from the origin: the direction
// turns by angle, the length changes linearly; t is clamped to [0, 1].
wf::vec3 slerp_vectors(wf::vec3 from, wf::vec3 to, float t);

// The rotation's heading only: pitch and roll set to zero.
wf::quat heading_only(wf::quat rotation);

}  // namespace game
