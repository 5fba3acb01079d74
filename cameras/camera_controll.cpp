/*
 * Keeps an orbit as yaw, pitch and distance, and rebuilds the camera's pose from them each frame.
 * on_start takes the angles from the current pose, so the first frame does not jump to a fixed
 * heading. on_update changes them from input, then sets the rotation at once while the position
 * only eases toward its goal.
 */
#include "cameras/camera_controll.h"

#include <algorithm>

#include "wf/core/engine.h"
#include "wf/core/math.h"
#include "wf/core/object.h"
#include "wf/physics/rigid_body.h"

namespace game {

void CameraControll::describe(wf::TypeBuilder<CameraControll>& t) {
  t.field("target", &CameraControll::target);
  t.field("cam", &CameraControll::cam);
  t.field("distance", &CameraControll::distance);
  t.field("cameraSpeed", &CameraControll::cameraSpeed);
  t.field("minDistance", &CameraControll::minDistance);
  t.field("maxDistance", &CameraControll::maxDistance);
}
WF_REGISTER_COMPONENT(CameraControll);

float CameraControll::ClampAngle(float angle, float min, float max) {
  // A single wrap is made: 370 becomes 10, but 800 becomes 440 and then ends at max.
  if (angle < -360) angle += 360;
  if (angle > 360) angle -= 360;
  return std::clamp(angle, min, max);
}

void CameraControll::on_start() {
  const wf::vec3 angles = transform().euler_degrees();
  x = angles.y;
  y = angles.x;
  // Keeps physics from turning the object, since on_update sets the rotation itself.
  if (auto* body = get_component<wf::physics::RigidBody>()) body->set_freeze_rotation(true);
}

void CameraControll::on_update() {
  if (!target || !cam) return;
  wf::Engine& engine = wf::engine();
  const wf::Input& input = engine.input();
  // Scaling by distance makes zoom steps even: at 10, an axis value of 0.1 moves it to 9.
  distance -= input.axis("Mouse ScrollWheel") * distance;
  distance = std::clamp(distance, static_cast<float>(minDistance), static_cast<float>(maxDistance));
  if (input.pointer_held(0)) {
    x += input.axis("Mouse X") * xSpeed * 0.02f;
    y -= input.axis("Mouse Y") * ySpeed * 0.02f;
  }
  y = ClampAngle(y, static_cast<float>(yMinLimit), static_cast<float>(yMaxLimit));
  const wf::quat rotation = wf::euler_degrees({y, x, 0});
  const wf::vec3 goal = target->transform().position() + rotation * wf::vec3(0, 0, -distance);
  // Capped at 1 so that a long frame lands on the goal instead of overshooting: at speed 5, that
  // is from 0.2 seconds up.
  const float t = wf::clamp01(static_cast<float>(cameraSpeed) * engine.time().delta());
  transform().set_position(glm::mix(transform().position(), goal, t));
  transform().set_rotation(rotation);
}

}  // namespace game
