/*
 * Moves the camera toward a point fixed in the target's own frame, then aims it at the target.
 * Both steps cover a share of what remains, scaled by frame time, so the motion slows as it nears
 * its goal.
 */
#include "cameras/camera_follow.h"

#include "wf/core/engine.h"
#include "wf/core/math.h"
#include "wf/core/object.h"

namespace game {

void cameraFollow::describe(wf::TypeBuilder<cameraFollow>& t) {
  t.field("target", &cameraFollow::target);
  t.field("distance", &cameraFollow::distance);
  t.field("height", &cameraFollow::height);
  t.field("damping", &cameraFollow::damping);
  t.field("smoothRotation", &cameraFollow::smoothRotation);
  t.field("followBehind", &cameraFollow::followBehind);
  t.field("rotationDamping", &cameraFollow::rotationDamping);
}
WF_REGISTER_COMPONENT(cameraFollow);

void cameraFollow::on_update() {
  if (!target) return;  // nothing to follow
  const float dt = wf::engine().time().delta();
  const wf::Transform& followed = target->transform();
  wf::Transform& rig = transform();
  const wf::vec3 wanted =
      followed.transform_point({0, height, followBehind ? -distance : distance});
  // With damping 5 and a 0.02 second frame the camera covers a tenth of the gap. The position is
  // updated before the aim, which is worked out from where the camera now stands.
  rig.set_position(glm::mix(rig.position(), wanted, wf::clamp01(dt * damping)));
  const wf::quat goal = wf::look_rotation(followed.position() - rig.position(), followed.up());
  if (smoothRotation) {
    rig.set_rotation(glm::slerp(rig.rotation(), goal, wf::clamp01(dt * rotationDamping)));
  } else {
    rig.set_rotation(goal);
  }
}

}  // namespace game
