/*
 * Eases the body toward the main camera's heading and leaves it alone while there is no camera.
 */
#include "exploration/camera_facing.h"

#include "exploration/world_math.h"
#include "wf/core/engine.h"
#include "wf/core/object.h"
#include "wf/render/camera.h"

namespace game {

void CameraFacing::turn(wf::Transform& body, float dt) {
  if (!camera_) {
    if (const wf::render::Camera* camera = wf::render::Camera::main(wf::engine())) {
      camera_ = &camera->object();
    }
  }
  const wf::Object* camera = camera_.get();
  if (camera == nullptr) return;
  const wf::quat goal = wf::look_rotation(camera->transform().forward(), wf::kUp);
  // At a dt of 0.1 the step is 0.4 of the way; the clamp keeps frames longer than 0.25 s from
  // overshooting.
  body.set_rotation(heading_only(glm::slerp(body.rotation(), goal, wf::clamp01(4 * dt))));
}

}  // namespace game
