/*
 * Ties the component to its counterpart in the physics world. Enabling and disabling register it
 * with the physics system and take it out again, and the velocity calls and setters look up its
 * current body id through in_world. Without a body, velocity reads as zero.
 */
#include "wf/physics/rigid_body.h"

#include "wf/core/engine.h"
#include "wf/physics/physics_system.h"

namespace wf::physics {
namespace {

// The body's id in the running world, with the world; none when not in it.
std::pair<PhysicsWorld*, BodyId> in_world(const RigidBody& body) {
  PhysicsSystem& system = engine().system<PhysicsSystem>();
  const BodyId id = system.body_id(body);
  return {id == BodyId::none ? nullptr : &system.world(), id};
}

}  // namespace

void RigidBody::describe(TypeBuilder<RigidBody>& t) {
  t.field("mass", &RigidBody::mass);
  t.field("kinematic", &RigidBody::kinematic);
  t.field("freezeRotation", &RigidBody::freezeRotation);
}
WF_REGISTER_COMPONENT(RigidBody);

vec3 RigidBody::velocity() const {
  const auto [world, id] = in_world(*this);
  return world != nullptr ? world->linear_velocity(id) : vec3(0);
}

// Without a body the value is dropped; nothing is stored for a later one.
void RigidBody::set_velocity(vec3 value) {
  if (const auto [world, id] = in_world(*this); world != nullptr)
    world->set_linear_velocity(id, value);
}

float RigidBody::speed() const {
  return glm::length(velocity());
}

// The field is written first, so the choice is kept even when there is no body to pass it to.
void RigidBody::set_kinematic(bool value) {
  kinematic = value;
  if (const auto [world, id] = in_world(*this); world != nullptr) world->set_kinematic(id, value);
}

void RigidBody::set_freeze_rotation(bool value) {
  freezeRotation = value;
  if (const auto [world, id] = in_world(*this); world != nullptr)
    world->set_freeze_rotation(id, value);
}

void RigidBody::on_enable() {
  engine().system<PhysicsSystem>().add(*this);
}

void RigidBody::on_disable() {
  engine().system<PhysicsSystem>().remove(*this);
}

}  // namespace wf::physics
