#pragma once
// A rigid body component: it carries the colliders on its object and on
// descendants that have no body of their own.
//
// A dynamic body moves its object after every physics step; moving the
// object from code places the body there at the next step, keeping its
// velocity. A kinematic body follows its object instead, and gets the
// velocity of that motion. Run-time changes go through the setters.

#include "wf/core/component.h"
#include "wf/core/math.h"
#include "wf/core/reflect.h"

namespace wf::physics {

class RigidBody : public Component {
 public:
  WF_COMPONENT_TYPE(RigidBody)

  float mass = 1.0f;
  bool kinematic = false;
  bool freezeRotation = false;

  // Zero while the body is not in the world (disabled or inactive).
  vec3 velocity() const;
  // Dynamic bodies in the world only; others keep no velocity of their own.
  void set_velocity(vec3 value);
  float speed() const;
  void set_kinematic(bool value);
  void set_freeze_rotation(bool value);

  void on_enable() override;
  void on_disable() override;
};

}  // namespace wf::physics
