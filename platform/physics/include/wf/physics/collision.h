#pragma once
// What components are told about contacts and what queries return.

#include "wf/core/math.h"

namespace wf {
class Object;
}

namespace wf::physics {

class Collider;
class RigidBody;

// Handed to on_collision when two solid colliders start touching, one of
// them on a dynamic body. Everything names the other party.
struct Collision {
  Collider* collider = nullptr;
  // The other collider's body's object, or the collider's own without a body.
  Object* object = nullptr;
  RigidBody* rigid_body = nullptr;
  // The other party's velocity minus this one's, just before the contact,
  // and its length.
  vec3 relative_velocity{0, 0, 0};
  float relative_speed = 0.0f;
};

struct RaycastHit {
  vec3 point{0, 0, 0};
  vec3 normal{0, 0, 0};
  float distance = 0.0f;
  Collider* collider = nullptr;
  // The hit collider's body's object, or the collider's own without a body.
  Object* object = nullptr;
  RigidBody* rigid_body = nullptr;
};

}  // namespace wf::physics
