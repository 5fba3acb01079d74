/*
 * Wraps a Bullet dynamics world behind ids for bodies and colliders, steps it and hands out
 * contact events. A solid collider on a body has no Bullet object of its own, so changing it means
 * rebuilding the body; triggers and colliders without a body have their own object and are updated
 * singly. Records own the Bullet objects and shapes that the world points to, so things leave the
 * world before their records are erased.
 */
#include "wf/physics/physics_world.h"

#include <cmath>
#include <stdexcept>

#include "bullet_math.h"
#include "room.h"
#include "world_state.h"

namespace wf::physics {

using detail::BodyRecord;
using detail::ColliderRecord;
using detail::to_bt;
using detail::to_glm;

// Defined here, where WorldState is a complete type. A world that has been moved from has no state
// and may just be destroyed or assigned to.
PhysicsWorld::PhysicsWorld() : state_(std::make_unique<detail::WorldState>()) {}
PhysicsWorld::~PhysicsWorld() = default;
PhysicsWorld::PhysicsWorld(PhysicsWorld&&) noexcept = default;
PhysicsWorld& PhysicsWorld::operator=(PhysicsWorld&&) noexcept = default;

glm::vec3 PhysicsWorld::gravity() const {
  return to_glm(state_->world.getGravity());
}

void PhysicsWorld::set_gravity(glm::vec3 gravity) {
  state_->world.setGravity(to_bt(gravity));
  // Bodies already in the world keep the gravity they were given when added.
  for (auto& [id, body] : state_->bodies) {
    // Reaches sleeping dynamic bodies as well. Kinematic ones go where they are put and take no
    // gravity.
    if (!body->kinematic) body->rigid->setGravity(to_bt(gravity));
  }
}

// ---- bodies ----

BodyId PhysicsWorld::add_body(const BodyDesc& desc) {
  // Holds for kinematic bodies too, so set_kinematic can later make them dynamic with a usable
  // mass.
  if (!std::isfinite(desc.mass) || desc.mass <= 0.0f) {
    throw std::invalid_argument("body mass must be positive");
  }
  auto record = std::make_unique<BodyRecord>();
  record->id = static_cast<BodyId>(state_->next_body++);
  record->user_id = desc.user_id;
  record->mass = desc.mass;
  record->kinematic = desc.kinematic;
  record->freeze_rotation = desc.freeze_rotation;
  record->compound = std::make_unique<btCompoundShape>();
  // No motion state is passed, so poses are set and read on the rigid body itself. The compound is
  // still empty at this point.
  btRigidBody::btRigidBodyConstructionInfo info(desc.mass, nullptr, record->compound.get());
  info.m_startWorldTransform = to_bt(desc.pose);
  info.m_friction = desc.friction;
  info.m_restitution = desc.restitution;
  info.m_rollingFriction = desc.rolling_friction;
  info.m_spinningFriction = desc.rolling_friction;
  info.m_linearDamping = desc.linear_damping;
  info.m_angularDamping = desc.angular_damping;
  record->rigid = std::make_unique<btRigidBody>(info);
  // The first index says what kind of object this is and the second holds its id; standalone
  // collider objects are marked the same way.
  record->rigid->setUserIndex(detail::body_object);
  record->rigid->setUserIndex2(static_cast<int>(record->id));

  // The record lives on the heap, so this reference outlasts the move into the map.
  BodyRecord& body = *record;
  state_->bodies.emplace(body.id, std::move(record));
  state_->rebuild_body(body);
  return body.id;
}

void PhysicsWorld::remove_body(BodyId id) {
  BodyRecord& body = state_->body(id);
  // Joints go first, since their constraints refer to the rigid body.
  state_->remove_joints_of(id);
  for (const ColliderId cid : body.colliders) {
    ColliderRecord& c = state_->collider(cid);
    state_->take_out(c);
  }
  if (body.rigid->isInWorld()) state_->world.removeRigidBody(body.rigid.get());
  // A separate loop, so that no collider's shape is freed while the body is still in the world.
  for (const ColliderId cid : body.colliders) state_->colliders.erase(cid);
  state_->bodies.erase(id);
}

Pose PhysicsWorld::body_pose(BodyId id) const {
  return detail::to_pose(state_->body(id).rigid->getWorldTransform());
}

void PhysicsWorld::set_body_pose(BodyId id, const Pose& pose) {
  BodyRecord& body = state_->body(id);
  btRigidBody& rigid = *body.rigid;
  rigid.setWorldTransform(to_bt(pose));
  // A kinematic body keeps its previous pose as the start of its move.
  if (!body.kinematic) {
    // A dynamic body jumps, with no trace of the old pose left for interpolation, and is woken so
    // that it reacts to its new place.
    rigid.setInterpolationWorldTransform(rigid.getWorldTransform());
    rigid.activate(true);
  }
  // Refreshes the bounds at once, so queries before the next step find the body here.
  state_->world.updateSingleAabb(&rigid);
  state_->sync_body_triggers(body);
}

void PhysicsWorld::teleport_body(BodyId id, const Pose& pose) {
  BodyRecord& body = state_->body(id);
  btRigidBody& rigid = *body.rigid;
  rigid.setWorldTransform(to_bt(pose));
  // Unlike set_body_pose, this resets the start of the move for kinematic bodies too. Moved 0.1
  // before a step of 0.02, a kinematic body would get a velocity of 5 there; here it gets none
  // from the jump.
  rigid.setInterpolationWorldTransform(rigid.getWorldTransform());
  if (body.kinematic) {
    rigid.setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
    rigid.setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
  } else {
    rigid.activate(true);
  }
  state_->world.updateSingleAabb(&rigid);
  state_->sync_body_triggers(body);
}

glm::vec3 PhysicsWorld::linear_velocity(BodyId id) const {
  return to_glm(state_->body(id).rigid->getLinearVelocity());
}

void PhysicsWorld::set_linear_velocity(BodyId id, glm::vec3 velocity) {
  BodyRecord& body = state_->body(id);
  // A kinematic body's velocity comes from its poses, so a value set here is ignored.
  if (body.kinematic) return;
  body.rigid->setLinearVelocity(to_bt(velocity));
  // A sleeping body would not move, whatever its velocity.
  body.rigid->activate(true);
}

float PhysicsWorld::speed(BodyId id) const {
  return glm::length(linear_velocity(id));
}

bool PhysicsWorld::is_kinematic(BodyId id) const {
  return state_->body(id).kinematic;
}

void PhysicsWorld::set_kinematic(BodyId id, bool kinematic) {
  BodyRecord& body = state_->body(id);
  if (body.kinematic == kinematic) return;
  body.kinematic = kinematic;
  if (kinematic) {
    // Starts the first kinematic move at the current pose, so no velocity is derived from an older
    // one.
    body.rigid->setInterpolationWorldTransform(body.rigid->getWorldTransform());
  }
  state_->rebuild_body(body);
}

bool PhysicsWorld::rotation_frozen(BodyId id) const {
  return state_->body(id).freeze_rotation;
}

void PhysicsWorld::set_freeze_rotation(BodyId id, bool frozen) {
  BodyRecord& body = state_->body(id);
  body.freeze_rotation = frozen;
  body.rigid->setAngularFactor(frozen ? 0.0f : 1.0f);
  // A zero angular factor keeps new torques out but does not stop a spin already under way.
  if (frozen) body.rigid->setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
}

std::uint64_t PhysicsWorld::body_user_id(BodyId id) const {
  return state_->body(id).user_id;
}

// ---- colliders ----

namespace {

bool is_ground_shape(const ColliderShape& shape) {
  return std::holds_alternative<HeightFieldShape>(shape) ||
         std::holds_alternative<TriangleMeshShape>(shape);
}

// Guards every edit of a collider by id, since a capsule made for a controller must stay in
// agreement with it.
ColliderRecord& plain_collider(detail::WorldState& state, ColliderId id) {
  ColliderRecord& c = state.collider(id);
  if (c.controller != ControllerId::none) {
    throw std::invalid_argument("a controller's capsule is changed through the controller");
  }
  return c;
}

}  // namespace

ColliderId PhysicsWorld::add_collider(BodyId owner, const ColliderDesc& desc) {
  // All checks come before anything is created, so a refused description changes nothing.
  BodyRecord* body = owner == BodyId::none ? nullptr : &state_->body(owner);
  if (body != nullptr && is_ground_shape(desc.shape)) {
    throw std::invalid_argument("height fields and triangle meshes cannot belong to a body");
  }
  if (desc.layer < 0 || desc.layer > 31) throw std::invalid_argument("layer must be 0..31");

  auto record = std::make_unique<ColliderRecord>();
  record->id = static_cast<ColliderId>(state_->next_collider++);
  record->body = owner;
  record->user_id = desc.user_id;
  record->trigger = desc.trigger;
  record->enabled = desc.enabled;
  record->layer = desc.layer;
  record->pose = desc.pose;
  record->shape = detail::make_shape(desc.shape);
  record->shape.shape->setUserIndex(static_cast<int>(record->id));
  // Points at the heap record, so it stays good when the owning pointer moves into the map.
  record->shape.shape->setUserPointer(record.get());

  // A solid collider on a body skips this and takes effect through rebuild_body below.
  if (body == nullptr || desc.trigger) {
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(record->shape.shape.get());
    object->setUserIndex(detail::collider_object);
    object->setUserIndex2(static_cast<int>(record->id));
    // A trigger on a body is marked kinematic because it travels with that body.
    int flags = body == nullptr ? btCollisionObject::CF_STATIC_OBJECT
                                : btCollisionObject::CF_KINEMATIC_OBJECT;
    if (desc.trigger) {
      flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
      // Triggers stay awake so that pairs with resting or static things are
      // still examined every step.
      object->forceActivationState(DISABLE_DEACTIVATION);
    }
    object->setCollisionFlags(flags);
    // Bullet multiplies the friction of the two sides, so 1 leaves the other side's value in
    // charge: 0.6 * 1 = 0.6.
    object->setFriction(1.0f);
    record->object = std::move(object);
  }

  ColliderRecord& c = *record;
  state_->colliders.emplace(c.id, std::move(record));
  if (body != nullptr) {
    body->colliders.push_back(c.id);
    // Counts the body's colliders that have their own object, which here means its triggers;
    // remove_collider must lower it again.
    if (c.object) ++body->standalone_colliders;
  }
  if (c.object) {
    state_->update_membership(c);
  } else {
    state_->rebuild_body(*body);
  }
  return c.id;
}

void PhysicsWorld::remove_collider(ColliderId id) {
  ColliderRecord& c = plain_collider(*state_, id);
  state_->take_out(c);
  if (c.body != BodyId::none) {
    BodyRecord& body = state_->body(c.body);
    // Off the list before the rebuild, while the record and its shape are erased last, so the
    // shape outlives the body's use of it.
    std::erase(body.colliders, id);
    if (c.object) --body.standalone_colliders;
    if (!c.object) state_->rebuild_body(body);
  }
  state_->colliders.erase(id);
}

bool PhysicsWorld::collider_enabled(ColliderId id) const {
  return state_->collider(id).enabled;
}

void PhysicsWorld::set_collider_enabled(ColliderId id, bool enabled) {
  ColliderRecord& c = plain_collider(*state_, id);
  // Returning early spares the body a rebuild when nothing changes.
  if (c.enabled == enabled) return;
  c.enabled = enabled;
  if (c.object) {
    state_->update_membership(c);
  } else {
    state_->rebuild_body(state_->body(c.body));
  }
}

void PhysicsWorld::set_collider_pose(ColliderId id, const Pose& pose) {
  ColliderRecord& c = plain_collider(*state_, id);
  // Relative to the body when the collider has one, otherwise in world space.
  c.pose = pose;
  if (c.object) {
    state_->place_object(c);
  } else {
    state_->rebuild_body(state_->body(c.body));
  }
}

float PhysicsWorld::sphere_radius(ColliderId id) const {
  const btCollisionShape& shape = *state_->collider(id).shape.shape;
  if (shape.getShapeType() != SPHERE_SHAPE_PROXYTYPE) {
    throw std::invalid_argument("not a sphere collider");
  }
  return static_cast<const btSphereShape&>(shape).getRadius();
}

void PhysicsWorld::set_sphere_radius(ColliderId id, float radius) {
  ColliderRecord& c = plain_collider(*state_, id);
  if (c.shape.shape->getShapeType() != SPHERE_SHAPE_PROXYTYPE) {
    throw std::invalid_argument("not a sphere collider");
  }
  if (!std::isfinite(radius) || radius <= 0.0f) {
    throw std::invalid_argument("sphere radius must be positive");
  }
  // The shape is changed in place, so the pointers to it and its user index stay good; what
  // remains is to refresh the bounds or the body built from it.
  static_cast<btSphereShape&>(*c.shape.shape).setUnscaledRadius(radius);
  if (c.object) {
    if (c.in_world) state_->world.updateSingleAabb(c.object.get());
  } else {
    state_->rebuild_body(state_->body(c.body));
  }
}

BodyId PhysicsWorld::collider_body(ColliderId id) const {
  return state_->collider(id).body;
}

std::uint64_t PhysicsWorld::collider_user_id(ColliderId id) const {
  return state_->collider(id).user_id;
}

bool PhysicsWorld::is_trigger(ColliderId id) const {
  return state_->collider(id).trigger;
}

// ---- stepping ----

void PhysicsWorld::step(float dt) {
  // The first test also catches NaN, which the comparison alone would let through.
  if (!std::isfinite(dt) || dt <= 0.0f) throw std::invalid_argument("step length must be positive");
  std::vector<btRigidBody*>& awake = state_->awake_before_step;
  awake.clear();
  detail::make_room(awake, state_->bodies.size());
  for (auto& [id, body] : state_->bodies) {
    // Taken before the step, because the solver changes a dynamic body's velocity on impact and
    // contacts need the speed it arrived with.
    if (!body->kinematic) body->contact_velocity = body->rigid->getLinearVelocity();
    // Noted beforehand, since a body that falls asleep during the step has still moved in it.
    if (body->rigid->isActive()) awake.push_back(body->rigid.get());
  }
  // One step of exactly dt: no sub-stepping or interpolation.
  state_->world.stepSimulation(dt, 0);
  for (auto& [id, body] : state_->bodies) {
    // Bullet derives a kinematic body's velocity from the pose it was given.
    if (body->kinematic) body->contact_velocity = body->rigid->getLinearVelocity();
    // Triggers are objects of their own, so they must be brought along to where the body ended up.
    state_->sync_body_triggers(*body);
  }
  // Queries between steps see the bodies where the step left them (those
  // that fell asleep in it too). Bodies that slept through it did not move,
  // and static colliders are refreshed when placed.
  for (btRigidBody* rigid : awake) state_->world.updateSingleAabb(rigid);
  // Comes last, when every body has its contact_velocity and the triggers are in place.
  state_->contacts.collect(*state_, state_->events);
}

btDiscreteDynamicsWorld& PhysicsWorld::bullet_world() {
  return state_->world;
}

std::vector<PhysicsEvent> PhysicsWorld::take_events() {
  std::vector<PhysicsEvent> out;
  out.swap(state_->events);
  return out;
}

void PhysicsWorld::take_events(std::vector<PhysicsEvent>& out) {
  out.clear();
  // Swapping hands the caller's emptied buffer to the world, so a caller that passes the same
  // vector each time lets both reuse their memory.
  out.swap(state_->events);
}

}  // namespace wf::physics
