/*
 * Poses the camera's object from the pose VcamSystem hands to direct(), blending when the chosen
 * camera changes. Enabling registers the director with the system, and disabling removes it.
 */
#include "wf/vcam/camera_director.h"

#include <algorithm>

#include "wf/core/engine.h"
#include "wf/render/camera.h"
#include "wf/vcam/vcam_system.h"
#include "wf/vcam/virtual_camera.h"

namespace wf::vcam {

void CameraDirector::describe(TypeBuilder<CameraDirector>& t) {
  t.field("defaultBlend", &CameraDirector::defaultBlend);
}
WF_REGISTER_COMPONENT(CameraDirector);

void CameraDirector::on_enable() {
  // Taking over mid-game cuts to the live camera.
  live_ = nullptr;
  directed_ = false;
  blend_left_ = 0;
  engine().system<VcamSystem>().add(*this);
}

void CameraDirector::on_disable() {
  engine().system<VcamSystem>().remove(*this);
}

void CameraDirector::direct(VirtualCamera& chosen, const Pose& pose, float dt) {
  Transform& own = object().transform();
  if (live_.get() != &chosen) {
    live_ = &chosen;
    // Starts from the pose now on the object, so a change in the middle of a blend carries on
    // without a jump.
    blend_from_ = {own.position(), own.rotation()};
    blend_length_ = directed_ ? defaultBlend : 0.0f;
    blend_left_ = blend_length_;
  }
  directed_ = true;
  Pose shown = pose;
  if (blend_left_ > 0) {
    blend_left_ = std::max(0.0f, blend_left_ - dt);
    // blend_length_ cannot be zero here, since blend_left_ started from it. With 0.5 seconds and
    // steps of 0.1, the first frame shows t = 0.2.
    shown = blend(blend_from_, pose, 1 - blend_left_ / blend_length_);
  }
  own.set_position(shown.position);
  own.set_rotation(shown.rotation);
  if (chosen.fieldOfView > 0) {
    if (auto* camera = get_component<render::Camera>()) camera->fieldOfView = chosen.fieldOfView;
  }
}

}  // namespace wf::vcam
