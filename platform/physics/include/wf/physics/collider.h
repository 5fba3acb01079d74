#pragma once
// Collider components: the solid or trigger shapes of scene objects.
//
// The base and its four shapes stay together: the world's shape variant
// (ColliderShape in physics_types.h) has one alternative per shape here.
//   Collider         the base: trigger, centre, layer, navigation role
//   BoxCollider, SphereCollider, CapsuleCollider, GroundCollider
// All are registered and described in platform/physics/src/collider.cpp.
//
// A collider belongs to the nearest enabled RigidBody on its own object or
// an ancestor, and then moves with that body; without one it is static and
// follows its object at every physics step. Enabling and disabling the
// component adds it to the world and takes it out again; taking it out
// sends the trigger exits that are due at once. Sizes are in the object's
// local units and scale with it.
//
// Shape fields set or changed after the collider is added take effect at the
// next physics step when they change in the same frame as the adding, or
// with the object's scale; later, set them through the setters (or call
// PhysicsSystem::reshape). Ground colliders are watched throughout (below).

#include <vector>

#include "wf/core/component.h"
#include "wf/core/field_codec.h"
#include "wf/core/math.h"
#include "wf/core/reflect.h"
#include "wf/physics/physics_types.h"

namespace wf::physics {

class RigidBody;

// What the navigation mesh makes of a static, solid collider.
enum class NavigationRole { none, walkable, obstacle };
WF_ENUM_NAMES(NavigationRole, "none", "walkable", "obstacle");

class Collider : public Component {
 public:
  WF_COMPONENT_TYPE(Collider)

  // Triggers report overlaps and block nothing.
  bool trigger = false;
  // Offset of the shape's centre from the object's origin, in local units.
  vec3 center{0, 0, 0};
  int layer = 0;  // 0..31; queries select layers by bit
  NavigationRole navigation = NavigationRole::none;
  int navArea = 0;  // 0..15, for walkable colliders

  // The body this collider moves with, if any.
  RigidBody* attached_rigid_body() const;
  // The body's object when there is a body, else this collider's own.
  Object& owner_object() const;

  // The shape in the collider's own frame (see frame()), scaled.
  virtual ColliderShape shape() const = 0;
  // World pose of the shape's frame: the object's pose moved to `center`.
  Pose frame() const;
  // Whether a rigid body above can carry it (ground and controllers stand alone).
  virtual bool joins_bodies() const { return true; }
  // Changes when the shape in the world would change (fields or scale).
  virtual std::size_t shape_signature() const;

  void on_enable() override;
  void on_disable() override;
};

class BoxCollider : public Collider {
 public:
  WF_COMPONENT_TYPE(BoxCollider)
  vec3 size{1, 1, 1};  // full edge lengths
  // Takes effect at once.
  void set_size(vec3 value);
  ColliderShape shape() const override;
};

class SphereCollider : public Collider {
 public:
  WF_COMPONENT_TYPE(SphereCollider)
  float radius = 0.5f;
  // Takes effect at once for queries and at the next step for contacts.
  void set_radius(float value);
  ColliderShape shape() const override;
};

// Upright along the object's local y axis; `height` includes both caps.
class CapsuleCollider : public Collider {
 public:
  WF_COMPONENT_TYPE(CapsuleCollider)
  float radius = 0.5f;
  float height = 2.0f;
  // Take effect at once.
  void set_radius(float value);
  void set_height(float value);
  ColliderShape shape() const override;
};

// Static ground: a height field when `heights` is given, else a triangle
// mesh. Height-field sample (column c, row r) sits at local
// (c * cellSize, heights[r * columns + c], r * cellSize); the object's x scale
// applies to both horizontal axes of the grid. Never carried by a body.
//
// Setting the fields after the collider is added (or changing them later)
// rebuilds the shape at the next physics step. Changes are noticed from the
// counts and a fixed sample of the values; after editing single values in
// place, call refresh_shape().
class GroundCollider : public Collider {
 public:
  WF_COMPONENT_TYPE(GroundCollider)
  int columns = 0;
  int rows = 0;
  float cellSize = 1.0f;
  std::vector<float> heights;
  std::vector<vec3> vertices;
  std::vector<int> triangles;  // index triples into `vertices`
  ColliderShape shape() const override;
  bool joins_bodies() const override { return false; }
  // Changes when the grid, the mesh or the object's scale change (see above).
  std::size_t shape_signature() const override;
  // Rebuilds the shape in the world now.
  void refresh_shape();
};

}  // namespace wf::physics
