/*
 * Undoes on disable what ScOn does at start: it destroys only the director component, not the
 * camera object, and does nothing if either is missing.
 */
#include "cameras/sc_of.h"

#include "wf/core/engine.h"
#include "wf/core/object.h"
#include "wf/vcam/camera_director.h"
#include "wf/vcam/virtual_camera.h"

namespace game {

void ScOf::describe(wf::TypeBuilder<ScOf>&) {}
WF_REGISTER_COMPONENT(ScOf);

void ScOf::on_disable() {
  wf::Engine& engine = wf::engine();
  wf::Object* camera = engine.find_with_tag("MainCamera");
  if (camera == nullptr) return;
  if (auto* director = camera->get_component<wf::vcam::CameraDirector>()) engine.destroy(*director);
}

}  // namespace game
