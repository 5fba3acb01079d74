/*
 * Registers the camera's editable fields with the component system and finds the view camera by
 * taking the first live one whose object is tagged "MainCamera".
 */
#include "wf/render/camera.h"

#include "wf/core/engine.h"

namespace wf::render {

void Camera::describe(TypeBuilder<Camera>& t) {
  t.field("fieldOfView", &Camera::fieldOfView);
  t.field("nearClipPlane", &Camera::nearClipPlane);
  t.field("farClipPlane", &Camera::farClipPlane);
}
WF_REGISTER_COMPONENT(Camera);

Camera* Camera::main(const Engine& engine) {
  for (Camera* camera : engine.live_components<Camera>()) {
    if (camera->object().compare_tag("MainCamera")) return camera;
  }
  return nullptr;
}

}  // namespace wf::render
