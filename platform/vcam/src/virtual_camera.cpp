/*
 * Connects a scene object to the rig maths: solve() gathers the targets' poses, runs the rig and
 * writes the result back to its own transform. While enabled, the camera is listed in VcamSystem,
 * which decides when to solve it.
 */
#include "wf/vcam/virtual_camera.h"

#include "wf/core/engine.h"
#include "wf/vcam/vcam_system.h"

namespace wf::vcam {

void VirtualCamera::describe(TypeBuilder<VirtualCamera>& t) {
  t.field("priority", &VirtualCamera::priority);
  t.field("follow", &VirtualCamera::follow);
  t.field("lookAt", &VirtualCamera::lookAt);
  t.field("followOffset", &VirtualCamera::followOffset);
  t.field("damping", &VirtualCamera::damping);
  t.field("lookAtDamping", &VirtualCamera::lookAtDamping);
  t.field("fieldOfView", &VirtualCamera::fieldOfView);
  t.method("SetPriority", &VirtualCamera::set_priority);
}
WF_REGISTER_COMPONENT(VirtualCamera);

void VirtualCamera::on_enable() {
  enabled_order_ = engine().system<VcamSystem>().add(*this);
}

void VirtualCamera::on_disable() {
  engine().system<VcamSystem>().remove(*this);
}

Pose VirtualCamera::solve(float dt) {
  Transform& own = object().transform();
  RigTargets targets;
  // The fallback is the object's current pose, including what the previous solve wrote, so with no
  // targets the camera stays put.
  targets.own = {own.position(), own.rotation()};
  if (const Object* target = follow.get()) {
    targets.follow = Pose{target->transform().position(), target->transform().rotation()};
  }
  if (const Object* target = lookAt.get()) targets.look_at = target->transform().position();
  const Rig rig{followOffset, damping, lookAtDamping};
  // The namespace is needed, as the member solve() hides the free function of that name.
  const Pose pose = vcam::solve(rig, targets, state_, dt);
  own.set_position(pose.position);
  own.set_rotation(pose.rotation);
  return pose;
}

}  // namespace wf::vcam
