/*
 * Registers the joint's fields by name and adds the component to the physics system on enable,
 * taking it out again on disable.
 */
#include "wf/physics/body_joint.h"

#include "wf/core/engine.h"
#include "wf/physics/physics_system.h"
#include "wf/physics/rigid_body.h"

namespace wf::physics {

void BodyJoint::describe(TypeBuilder<BodyJoint>& t) {
  t.field("connectedBody", &BodyJoint::connectedBody);
  t.field("kind", &BodyJoint::kind);
  t.field("anchor", &BodyJoint::anchor);
  t.field("axis", &BodyJoint::axis);
  t.field("swingLimit", &BodyJoint::swingLimit);
  t.field("twistLimit", &BodyJoint::twistLimit);
  t.field("lowLimit", &BodyJoint::lowLimit);
  t.field("highLimit", &BodyJoint::highLimit);
}
WF_REGISTER_COMPONENT(BodyJoint);

// False even on an enabled joint until both its bodies are in the world, since the system holds no
// id for it before then.
bool BodyJoint::holding() const {
  return engine().system<PhysicsSystem>().joint_id(*this) != JointId::none;
}

void BodyJoint::on_enable() {
  engine().system<PhysicsSystem>().add(*this);
}

void BodyJoint::on_disable() {
  engine().system<PhysicsSystem>().remove(*this);
}

}  // namespace wf::physics
