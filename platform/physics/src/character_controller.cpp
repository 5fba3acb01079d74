/*
 * Passes a character's moves and setting changes on to the physics system, whose world holds the
 * capsule that really moves. The component keeps the fields; the setters and the grounded query
 * look up the controller id on every call, and none means it is not in the world. Setters store
 * the field first, then change the running controller through apply.
 */
#include "wf/physics/character_controller.h"

#include <algorithm>
#include <stdexcept>

#include "wf/core/engine.h"
#include "wf/core/log.h"
#include "wf/physics/physics_system.h"

namespace wf::physics {

void CharacterController::describe(TypeBuilder<CharacterController>& t) {
  t.field("center", &CharacterController::center);
  t.field("layer", &CharacterController::layer);
  t.field("radius", &CharacterController::radius);
  t.field("height", &CharacterController::height);
  t.field("stepOffset", &CharacterController::stepOffset);
  t.field("slopeLimit", &CharacterController::slopeLimit);
  t.field("skinWidth", &CharacterController::skinWidth);
  t.field("passLayers", &CharacterController::passLayers);
}
WF_REGISTER_COMPONENT(CharacterController);

// Scale counts without its sign, and the wider horizontal axis sets the radius: radius 0.5 and
// height 2 under scale (2, 1, -3) give 1.5 and 2.
ColliderShape CharacterController::shape() const {
  const vec3 s = glm::abs(transform().lossy_scale());
  return CapsuleShape{radius * std::max(s.x, s.z), height * s.y};
}

MoveResult CharacterController::move(vec3 motion) {
  return engine().system<PhysicsSystem>().move(*this, motion);
}

bool CharacterController::grounded() const {
  const PhysicsSystem& system = engine().system<PhysicsSystem>();
  const ControllerId id = system.controller_id(*this);
  return id != ControllerId::none && system.world().grounded(id);
}

namespace {

// Applies a setting to the controller in the world, if it is in one.
template <typename F>
void apply(CharacterController& controller, const char* field, F&& change) {
  PhysicsSystem& system = engine().system<PhysicsSystem>();
  const ControllerId id = system.controller_id(controller);
  if (id == ControllerId::none) return;
  try {
    change(system.world(), id);
  } catch (const std::invalid_argument& e) {
    // The world refused the value, yet the component's field still holds it.
    log::error("\"{}\": CharacterController.{}: {}", controller.object().path(), field, e.what());
  }
}

}  // namespace

void CharacterController::set_step_offset(float value) {
  stepOffset = value;
  apply(*this, "stepOffset",
        [value](PhysicsWorld& w, ControllerId id) { w.set_step_offset(id, value); });
}

void CharacterController::set_slope_limit(float degrees) {
  slopeLimit = degrees;
  apply(*this, "slopeLimit",
        [degrees](PhysicsWorld& w, ControllerId id) { w.set_slope_limit(id, degrees); });
}

// True means the offset was handed to the controller, even if obstacles stopped it short.
bool CharacterController::receive_root_motion(vec3 offset) {
  if (!active_and_enabled()) return false;
  move(offset);
  return true;
}

}  // namespace wf::physics
