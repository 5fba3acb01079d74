/*
 * Turns the rider's keys into controller moves each frame and passes the same inputs to the
 * animation on physics steps. Before a walking step it probes the ground on that side against the
 * Water components gathered at start, so one added later is not seen. Gravity is a separate move
 * that runs with or without a rider.
 */
#include "exploration/horse_control.h"

#include "exploration/water.h"
#include "wf/core/engine.h"
#include "wf/core/object.h"
#include "wf/physics/physics_system.h"

namespace game {

void HorseControl::describe(wf::TypeBuilder<HorseControl>& t) {
  t.field("canControll", &HorseControl::canControll);
  t.field("backBone", &HorseControl::backBone);
  t.field("horseSaddle", &HorseControl::horseSaddle);
}
WF_REGISTER_COMPONENT(HorseControl);

namespace {
constexpr float kProbeAhead = 1.2f;  // beyond the horse's capsule, where its next step lands
constexpr float kProbeHeight = 3.0f;
}  // namespace

void HorseControl::on_start() {
  _animator = get_component<wf::animation::AnimationStateMachine>();
  _charCtrl = get_component<wf::physics::CharacterController>();
  waters_.clear();
  for (Water* water : wf::engine().find_components<Water>()) waters_.emplace_back(water);
}

bool HorseControl::water_ahead(float direction) const {
  const wf::Transform& body = transform();
  wf::vec3 probe = body.position() + body.forward() * (direction * kProbeAhead);
  // The ray starts 3 units above the probe and is 6 long, so it finds ground up to 3 units higher
  // or lower than the probe; with no hit the probe keeps its own height.
  if (auto ground =
          wf::physics::raycast(probe + wf::kUp * kProbeHeight, -wf::kUp, 2 * kProbeHeight)) {
    probe.y = ground->point.y;
  }
  for (const wf::Ref<Water>& water : waters_) {
    if (water && water->covers(probe)) return true;
  }
  return false;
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
    // It will not walk into water: it stops where the ground goes under.
    if (_speed > 0 && _charCtrl && !water_ahead(1)) {
      _charCtrl->move(body.forward() * _walkSpeed * dt);
    }
    if (_speed < 0 && _charCtrl && !water_ahead(-1)) {
      _charCtrl->move(body.forward() * (-_walkSpeed / 2) * dt);
    }
    if (_strafe != 0) body.rotate(wf::kUp, _strafe * rotationSpeed * dt);
    // The new speed applies from the next frame.
    _walkSpeed = _run ? 8.0f : 3.0f;
  } else {
    // Cleared so that the animation does not go on with the last rider's input.
    _speed = 0;
    _strafe = 0;
  }
  // Only y is ever changed, and `speed` scales it: a y of -1 falls at 6 units per second.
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
