/*
 * Reads the target's position once, at the start, so later moves of the target leave the circle in
 * place.
 */
#include "cameras/rotate_cam.h"

#include "wf/core/engine.h"
#include "wf/core/object.h"

namespace game {

void RotateCam::describe(wf::TypeBuilder<RotateCam>& t) {
  t.field("target", &RotateCam::target);
  t.field("speedMod", &RotateCam::speedMod);
}
WF_REGISTER_COMPONENT(RotateCam);

void RotateCam::on_start() {
  if (!target) return;  // turns about the origin without a target
  point = target->transform().position();
  transform().look_at(point);
}

void RotateCam::on_update() {
  // 200 degrees a second at speedMod 10, whatever the frame rate.
  transform().rotate_around(point, wf::kUp, wf::engine().time().delta() * 20 * speedMod);
}

}  // namespace game
