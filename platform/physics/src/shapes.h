#pragma once
// Bullet shapes built from the public shape descriptions.

#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <LinearMath/btTransform.h>

#include <memory>
#include <vector>

#include "wf/physics/physics_types.h"

class btTriangleIndexVertexArray;

namespace wf::physics::detail {

// A shape together with the data it points into. Bullet centres height
// fields on their bounds, so `offset` maps the collider's frame to the
// shape's own frame; it is the identity for every other shape.
struct ShapeInstance {
  ShapeInstance();
  ShapeInstance(ShapeInstance&&) noexcept;
  ShapeInstance& operator=(ShapeInstance&&) noexcept;
  ~ShapeInstance();

  std::vector<float> heights;
  std::vector<btScalar> mesh_vertices;
  std::vector<int> mesh_indices;
  std::unique_ptr<btTriangleIndexVertexArray> mesh;
  // Declared last so it goes before the data it refers to.
  std::unique_ptr<btCollisionShape> shape;
  btTransform offset = btTransform::getIdentity();
};

// Throws std::invalid_argument for degenerate sizes or malformed grids/meshes.
ShapeInstance make_shape(const ColliderShape& desc);

ShapeInstance make_capsule(float radius, float height);

// True for a point strictly inside a box, sphere or capsule given in the
// shape's own frame; open surfaces (height fields, meshes) contain nothing.
bool contains_local_point(const btCollisionShape& shape, const btVector3& point);

}  // namespace wf::physics::detail
