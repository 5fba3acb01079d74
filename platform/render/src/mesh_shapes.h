#pragma once
// Triangle lists with normals for the primitives and the ground, in the
// sizes MeshRenderer and GroundRenderer describe.

#include <vector>

#include "wf/core/math.h"
#include "wf/render/ground_renderer.h"
#include "wf/render/mesh_renderer.h"

namespace wf::render {

struct MeshVertex {
  vec3 position;
  vec3 normal;
};

std::vector<MeshVertex> primitive_triangles(Primitive primitive);
// In the ground object's own frame; empty when the ground is not valid.
std::vector<MeshVertex> ground_triangles(const GroundRenderer& ground);

}  // namespace wf::render
