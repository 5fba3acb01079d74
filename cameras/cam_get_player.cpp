/*
 * Points a virtual camera's follow and look targets at objects found by tag. Enabling looks up the
 * camera first, then applies the reference pose if x is set, then binds. Binding repeats on each
 * physics step, so a target created later is still picked up.
 */
#include "cameras/cam_get_player.h"

#include "wf/core/engine.h"
#include "wf/core/object.h"

namespace game {

void CamGetPlayer::describe(wf::TypeBuilder<CamGetPlayer>& t) {
  t.field("follow", &CamGetPlayer::follow);
  t.field("look", &CamGetPlayer::look);
  t.field("gFollowPoint", &CamGetPlayer::gFollowPoint);
  t.field("gLookatPoint", &CamGetPlayer::gLookatPoint);
  t.field("refpos", &CamGetPlayer::refpos);
  t.field("refrotation", &CamGetPlayer::refrotation);
  t.field("x", &CamGetPlayer::x);
}
WF_REGISTER_COMPONENT(CamGetPlayer);

void CamGetPlayer::on_enable() {
  vCam = get_component<wf::vcam::VirtualCamera>();
  if (x) {
    if (vCam) vCam->transform().set_position(refpos);
    transform().set_rotation(wf::euler_degrees(refrotation));
  }
  bind();
}

void CamGetPlayer::on_physics_step() {
  bind();
}

void CamGetPlayer::bind() {
  wf::Engine& engine = wf::engine();
  if (!follow.empty()) {
    gFollowPoint = engine.find_with_tag(follow);
    // A failed lookup clears gFollowPoint but leaves the camera's own follow target as it was.
    if (gFollowPoint && vCam) vCam->follow = gFollowPoint;
  }
  if (!look.empty()) {
    gLookatPoint = engine.find_with_tag(look);
    if (gLookatPoint && vCam) vCam->lookAt = gLookatPoint;
  }
}

}  // namespace game
