// Character controller part of the physics server.

#include <cmath>
#include <stdexcept>

#include "bullet_math.h"
#include "character_motion.h"
#include "wf/physics/physics_world.h"
#include "world_state.h"

namespace wf::physics {

using detail::ColliderRecord;
using detail::ControllerRecord;

namespace {

void check_step_offset(float value) {
  // NaN compares false with everything, so the range test alone would let it through. Zero is
  // allowed.
  if (!std::isfinite(value) || value < 0.0f) {
    throw std::invalid_argument("step offset must not be negative");
  }
}

void check_slope_limit(float degrees) {
  // Both ends are allowed: 0 and 90 pass, 90.5 throws.
  if (!std::isfinite(degrees) || degrees < 0.0f || degrees > 90.0f) {
    throw std::invalid_argument("slope limit must be within 0..90 degrees");
  }
}

}  // namespace

// Builds two records that refer to each other by id: the controller with its movement settings,
// and a capsule collider that stands for it in the world. These checks run before any id is taken,
// so a description they refuse leaves the state untouched.
ControllerId PhysicsWorld::add_controller(const ControllerDesc& desc) {
  check_step_offset(desc.step_offset);
  check_slope_limit(desc.slope_limit_degrees);
  if (!std::isfinite(desc.skin_width) || desc.skin_width <= 0.0f) {
    throw std::invalid_argument("skin width must be positive");
  }
  if (desc.layer < 0 || desc.layer > 31) throw std::invalid_argument("layer must be 0..31");

  auto controller = std::make_unique<ControllerRecord>();
  controller->id = static_cast<ControllerId>(state_->next_controller++);
  controller->position = desc.position;
  controller->center = desc.center;
  controller->step_offset = desc.step_offset;
  controller->slope_limit_degrees = desc.slope_limit_degrees;
  controller->skin_width = desc.skin_width;
  controller->pass_layers = desc.pass_layers;

  auto capsule = std::make_unique<ColliderRecord>();
  capsule->id = static_cast<ColliderId>(state_->next_collider++);
  capsule->controller = controller->id;
  capsule->user_id = desc.user_id;
  capsule->enabled = desc.enabled;
  capsule->layer = desc.layer;
  capsule->shape = detail::make_capsule(desc.radius, desc.height);
  capsule->shape.shape->setUserIndex(static_cast<int>(capsule->id));
  // The record lives on the heap, so this address stays good when the unique_ptr moves into the
  // map below.
  capsule->shape.shape->setUserPointer(capsule.get());
  capsule->object = std::make_unique<btCollisionObject>();
  capsule->object->setCollisionShape(capsule->shape.shape.get());
  capsule->object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                                     btCollisionObject::CF_CHARACTER_OBJECT);
  // Keeps Bullet from putting the capsule to sleep while it stands still.
  capsule->object->forceActivationState(DISABLE_DEACTIVATION);
  // This tag tells the contact tracker to read the collider id from the second user index; without
  // it the tracker would take the id from the shape.
  capsule->object->setUserIndex(detail::collider_object);
  capsule->object->setUserIndex2(static_cast<int>(capsule->id));
  controller->collider = capsule->id;

  // Copied out, with a reference to the capsule, because both pointers are empty after the moves.
  const ControllerId id = controller->id;
  ColliderRecord& c = *capsule;
  state_->controllers.emplace(id, std::move(controller));
  state_->colliders.emplace(c.id, std::move(capsule));
  // Comes last, when both records can be found by id.
  state_->update_membership(c);
  return id;
}

void PhysicsWorld::remove_controller(ControllerId id) {
  const ControllerRecord& controller = state_->controller(id);
  ColliderRecord& capsule = state_->collider(controller.collider);
  // The capsule must leave the world before its record is erased, since the record owns the Bullet
  // object and the shape.
  state_->take_out(capsule);
  state_->colliders.erase(capsule.id);
  state_->controllers.erase(id);
}

MoveResult PhysicsWorld::move(ControllerId id, glm::vec3 motion) {
  // Refused before anything moves, as a single NaN would spread into the stored position and every
  // later move.
  if (!std::isfinite(motion.x) || !std::isfinite(motion.y) || !std::isfinite(motion.z)) {
    throw std::invalid_argument("controller motion must be finite");
  }
  ControllerRecord& controller = state_->controller(id);
  return detail::move_character(*state_, controller, state_->collider(controller.collider), motion);
}

glm::vec3 PhysicsWorld::controller_position(ControllerId id) const {
  return state_->controller(id).position;
}

// Jumps straight to the position with no sweep, so nothing blocks it on the way. Ground found at
// the old place says nothing about the new one, so the grounded flag is cleared.
void PhysicsWorld::set_controller_position(ControllerId id, glm::vec3 position) {
  ControllerRecord& controller = state_->controller(id);
  controller.position = position;
  controller.grounded = false;
  state_->place_object(state_->collider(controller.collider));
}

bool PhysicsWorld::grounded(ControllerId id) const {
  const ControllerRecord& controller = state_->controller(id);
  // A disabled controller never counts as grounded, whatever its flag says.
  return controller.grounded && state_->collider(controller.collider).enabled;
}

bool PhysicsWorld::controller_enabled(ControllerId id) const {
  return state_->collider(state_->controller(id).collider).enabled;
}

void PhysicsWorld::set_controller_enabled(ControllerId id, bool enabled) {
  ControllerRecord& controller = state_->controller(id);
  ColliderRecord& capsule = state_->collider(controller.collider);
  capsule.enabled = enabled;
  // Cleared here so that enabling the controller again does not bring back ground from before.
  if (!enabled) controller.grounded = false;
  state_->update_membership(capsule);
}

void PhysicsWorld::set_step_offset(ControllerId id, float step_offset) {
  // Checked before the write, so a refused value leaves the old one in force.
  check_step_offset(step_offset);
  state_->controller(id).step_offset = step_offset;
}

void PhysicsWorld::set_slope_limit(ControllerId id, float degrees) {
  check_slope_limit(degrees);
  state_->controller(id).slope_limit_degrees = degrees;
}

ColliderId PhysicsWorld::controller_collider(ControllerId id) const {
  return state_->controller(id).collider;
}

}  // namespace wf::physics
