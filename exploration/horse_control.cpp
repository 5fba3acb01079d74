/*
 * Turns movement input into horse motion through the character controller, and hands the same
 * input to the animator in the physics step. The player's mount and dismount code flips the
 * control flag; while it is off the input is ignored, but the downward move still runs.
 */
#include "exploration/horse_control.h"

#include "wf/core/engine.h"
#include "wf/core/object.h"

namespace game {

void HorseControl::describe(wf::TypeBuilder<HorseControl>& t) {
  t.field("canControll", &HorseControl::canControll);
  t.field("backBone", &HorseControl::backBone);
  t.field("horseSaddle", &HorseControl::horseSaddle);
}
WF_REGISTER_COMPONENT(HorseControl);

void HorseControl::on_start() {
  _animator = get_component<wf::animation::AnimationStateMachine>();
  _charCtrl = get_component<wf::physics::CharacterController>();
}

void HorseControl::on_update() {
  wf::Engine& engine = wf::engine();
  const wf::Input& input = engine.input();
  const float dt = engine.time().delta();
  wf::Transform& body = transform();
  if (canControll) {
    _run = input.key(wf::Key::LeftShift);
    _speed = input.axis("Vertical");
    _strafe = input.axis("Horizontal");
    // Only the sign of the input counts, not its size.
    if (_speed > 0 && _charCtrl) _charCtrl->move(body.forward() * _walkSpeed * dt);
    // Half the walking speed of the frame before: 1.5 units per second after a walking frame, 4
    // after a galloping one.
    if (_speed < 0 && _charCtrl) _charCtrl->move(body.forward() * (-_walkSpeed / 2) * dt);
    if (_strafe != 0) body.rotate(wf::kUp, _strafe * rotationSpeed * dt);
    // The new speed applies from the next frame.
    _walkSpeed = _run ? 8.0f : 3.0f;
  } else {
    // Without this reset the animator would keep receiving the last walking and turning input
    // after the rider gets off.
    _speed = 0;
    _strafe = 0;
  }
  if (_charCtrl) _charCtrl->move(moveDirection * speed * dt);
  moveDirection.y -= gravity * dt;
}

void HorseControl::on_physics_step() {
  if (!_animator) return;
  _animator->set_float("Speed", _speed);
  _animator->set_float("Strafe", _strafe);
  _animator->set_bool("Running", _run);
}

}  // namespace game
