#pragma once
// A joint component: holds the rigid body on its object to `connectedBody`
// (a rag doll's limb to the part above it), turning within limits about an
// anchor on its object.
//
// The joint is made when both bodies are in the world, at the next physics
// step, from where the two objects stand then: the limits count from that
// pose, so a figure should be in its rest pose when its joints are enabled.
// While both bodies are kinematic the joint does nothing and they follow
// their objects; once one turns dynamic it holds them together. A body
// leaving the world drops the joint; it is made again when both are back.
// Joined bodies do not collide with each other.

#include "wf/core/component.h"
#include "wf/core/field_codec.h"
#include "wf/core/math.h"
#include "wf/core/reflect.h"
#include "wf/physics/physics_types.h"

namespace wf::physics {

class RigidBody;

WF_ENUM_NAMES(JointKind, "coneTwist", "hinge");

class BodyJoint : public Component {
 public:
  WF_COMPONENT_TYPE(BodyJoint)

  Ref<RigidBody> connectedBody;
  JointKind kind = JointKind::cone_twist;
  vec3 anchor{0, 0, 0};      // in the object's local units
  vec3 axis{0, 1, 0};        // local: the cone's middle, or the hinge's pin
  float swingLimit = 30.0f;  // degrees off the axis (cone)
  float twistLimit = 20.0f;  // degrees either way about the axis (cone)
  float lowLimit = -45.0f;   // degrees (hinge)
  float highLimit = 45.0f;   // degrees (hinge)

  // Whether the joint is in the world now.
  bool holding() const;

  void on_enable() override;
  void on_disable() override;
};

}  // namespace wf::physics
