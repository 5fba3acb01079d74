/*
 * Adds the director that ScOf takes off again; the camera is found by tag at start, so it must
 * exist by then.
 */
#include "cameras/sc_on.h"

#include "wf/core/engine.h"
#include "wf/core/object.h"
#include "wf/vcam/camera_director.h"
#include "wf/vcam/virtual_camera.h"

namespace game {

void ScOn::describe(wf::TypeBuilder<ScOn>&) {}
WF_REGISTER_COMPONENT(ScOn);

void ScOn::on_start() {
  wf::Object* camera = wf::engine().find_with_tag("MainCamera");
  if (camera == nullptr) return;  // nothing to direct
  camera->add_component<wf::vcam::CameraDirector>();
}

}  // namespace game
