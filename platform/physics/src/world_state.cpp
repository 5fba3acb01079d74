/*
 * Keeps the records behind the public ids in step with the Bullet world. Solid colliders on a body
 * become children of its shape through rebuild_body, while static colliders, body triggers and
 * controller capsules are objects of their own, entered by update_membership and removed by
 * take_out. Queries go the other way, from a Bullet object and child index back to a record, by
 * way of the user indices and pointers set on objects and shapes. Records must leave the world
 * before they are destroyed, since Bullet holds plain pointers to their objects.
 */
#include "world_state.h"

#include <stdexcept>

#include "bullet_math.h"
#include "collision_groups.h"

namespace wf::physics::detail {
namespace {

// The comparison is exact. A collider that is off by a rounding error merely stays in a compound,
// which places it correctly all the same.
bool is_identity(const btTransform& t) {
  return t.getOrigin() == btVector3(0.0f, 0.0f, 0.0f) && t.getBasis() == btMatrix3x3::getIdentity();
}

}  // namespace

WorldState::WorldState() {
  world.setGravity(btVector3(0.0f, -9.81f, 0.0f));
  // Only awake objects get their bounds refreshed by a step; static
  // colliders sleep and are refreshed when they are placed (place_object),
  // so a step costs nothing for the ones that stay put.
  world.setForceUpdateAllAabbs(false);
}

// Joints go first, as their constraints refer to the bodies. The record maps are declared after
// the world and would otherwise be destroyed before it.
WorldState::~WorldState() {
  // Bullet's world touches every registered object when it goes, so take
  // them all out while they still exist.
  for (auto& [id, joint] : joints) world.removeConstraint(joint.constraint.get());
  for (auto& [id, collider] : colliders) take_out(*collider);
  for (auto& [id, body] : bodies) {
    if (body->rigid->isInWorld()) world.removeRigidBody(body->rigid.get());
  }
}

// Throws for an unknown id. The record is mutable even from a const state, because constness does
// not reach through the map's unique_ptr.
BodyRecord& WorldState::body(BodyId id) const {
  const auto it = bodies.find(id);
  if (it == bodies.end()) throw std::out_of_range("unknown physics body");
  return *it->second;
}

ColliderRecord& WorldState::collider(ColliderId id) const {
  const auto it = colliders.find(id);
  if (it == colliders.end()) throw std::out_of_range("unknown collider");
  return *it->second;
}

ControllerRecord& WorldState::controller(ControllerId id) const {
  const auto it = controllers.find(id);
  if (it == controllers.end()) throw std::out_of_range("unknown character controller");
  return *it->second;
}

JointRecord& WorldState::joint(JointId id) {
  const auto it = joints.find(id);
  if (it == joints.end()) throw std::out_of_range("unknown joint");
  return it->second;
}

// Joints are stored by value, so unlike the other lookups this one needs a const version of its
// own.
const JointRecord& WorldState::joint(JointId id) const {
  const auto it = joints.find(id);
  if (it == joints.end()) throw std::out_of_range("unknown joint");
  return it->second;
}

void WorldState::remove_joints_of(BodyId id) {
  for (auto it = joints.begin(); it != joints.end();) {
    JointRecord& j = it->second;
    if (j.body != id && j.connected != id) {
      ++it;
      continue;
    }
    // The constraint leaves the world before erase destroys it; the other way round, the world
    // would keep a dangling pointer.
    world.removeConstraint(j.constraint.get());
    it = joints.erase(it);
  }
}

// Returns null for an unknown id where collider() throws, for callers such as the overlap callback
// that simply skip it.
const ColliderRecord* WorldState::find_collider(ColliderId id) const {
  const auto it = colliders.find(id);
  return it == colliders.end() ? nullptr : it->second.get();
}

ColliderId WorldState::collider_at(const btCollisionObject& object, int child) const {
  if (object.getUserIndex() == collider_object) {
    return static_cast<ColliderId>(object.getUserIndex2());
  }
  if (object.getUserIndex() != body_object) return ColliderId::none;
  // A body with a single collider at its origin uses that collider's shape directly, so the child
  // index means nothing here.
  if (!object.getCollisionShape()->isCompound()) {
    return static_cast<ColliderId>(object.getCollisionShape()->getUserIndex());
  }
  const auto* compound = static_cast<const btCompoundShape*>(object.getCollisionShape());
  // Covers the -1 that stands for no child, and a body without solid colliders, whose compound is
  // empty.
  if (child < 0 || child >= compound->getNumChildShapes()) return ColliderId::none;
  return static_cast<ColliderId>(compound->getChildShape(child)->getUserIndex());
}

const ColliderRecord* WorldState::record_at(const btCollisionObject& object, int child) {
  const btCollisionShape* shape = object.getCollisionShape();
  // The kind is checked before the user pointer is read: on a shape that is not ours, the cast
  // below would be meaningless.
  if (object.getUserIndex() != body_object && object.getUserIndex() != collider_object) {
    return nullptr;
  }
  if (object.getUserIndex() == body_object && shape->isCompound()) {
    const auto* compound = static_cast<const btCompoundShape*>(shape);
    if (child < 0 || child >= compound->getNumChildShapes()) return nullptr;
    shape = compound->getChildShape(child);
  }
  return static_cast<const ColliderRecord*>(shape->getUserPointer());
}

ColliderRef WorldState::ref(const ColliderRecord& c) const {
  // Both user ids start as the collider's own; a collider on a body then reports the body's in
  // body_user_id.
  ColliderRef out{c.id, c.body, c.user_id, c.user_id};
  if (c.body != BodyId::none) out.body_user_id = body(c.body).user_id;
  return out;
}

btTransform WorldState::collider_transform(const ColliderRecord& c) const {
  // A controller's capsule takes its place from the controller, not from its pose, and always
  // stands upright.
  if (c.controller != ControllerId::none) {
    const ControllerRecord& ctl = controller(c.controller);
    return btTransform(btQuaternion::getIdentity(), to_bt(ctl.position + ctl.center));
  }
  if (c.body != BodyId::none) return body(c.body).rigid->getWorldTransform() * to_bt(c.pose);
  return to_bt(c.pose);
}

// Takes the body out, swaps its shape and mass settings and adds it again. Adding comes last
// because Bullet then creates the broadphase proxy from the new shape and works out the gravity
// force from the new mass.
void WorldState::rebuild_body(BodyRecord& b) {
  btRigidBody& rigid = *b.rigid;
  if (rigid.isInWorld()) world.removeRigidBody(&rigid);

  auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.colliders.size()));
  for (const ColliderId id : b.colliders) {
    const ColliderRecord& c = collider(id);
    // Triggers have objects of their own, and disabled colliders stay in the body's list so that a
    // later rebuild can bring them back.
    if (c.trigger || !c.enabled) continue;
    compound->addChildShape(to_bt(c.pose) * c.shape.offset, c.shape.shape.get());
  }
  // One collider at the body's origin is the body's shape itself: Bullet
  // handles a plain shape much faster than a compound of one.
  const bool single =
      compound->getNumChildShapes() == 1 && is_identity(compound->getChildTransform(0));
  // The body must point to its new shape before the assignment below destroys the old compound.
  rigid.setCollisionShape(single ? compound->getChildShape(0) : compound.get());
  b.compound = std::move(compound);

  // Both flags are cleared so that a body switched from kinematic to dynamic keeps neither;
  // setMassProps also sets the static flag by itself for a zero mass.
  const int flags = rigid.getCollisionFlags() &
                    ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
  if (b.kinematic) {
    rigid.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    rigid.setMassProps(0.0f, btVector3(0.0f, 0.0f, 0.0f));
    rigid.setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
    rigid.setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
    // Kinematic bodies must stay awake for Bullet to derive their velocity.
    rigid.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    rigid.setCollisionFlags(flags);
    btVector3 inertia(0.0f, 0.0f, 0.0f);
    // Without solid colliders there is no shape to derive inertia from. It stays zero, which
    // Bullet treats as a body that torque cannot turn.
    if (b.compound->getNumChildShapes() > 0) {
      rigid.getCollisionShape()->calculateLocalInertia(b.mass, inertia);
    }
    rigid.setMassProps(b.mass, inertia);
    rigid.forceActivationState(ACTIVE_TAG);
    rigid.activate(true);
  }
  // A zero factor cancels the effect of torque, which is what freezes the rotation.
  rigid.setAngularFactor(b.freeze_rotation ? 0.0f : 1.0f);
  // Recomputes the world-space inertia, so it has to follow setMassProps.
  rigid.updateInertiaTensor();

  const int g = b.kinematic ? group::kinematic_body : group::dynamic_body;
  world.addRigidBody(&rigid, g, group::mask_for(g));
}

// Needs a collider with an object of its own. Bounds are refreshed here because steps skip
// sleeping objects; outside the world there is no proxy to refresh yet.
void WorldState::place_object(ColliderRecord& c) {
  const btTransform t = collider_transform(c) * c.shape.offset;
  c.object->setWorldTransform(t);
  c.object->setInterpolationWorldTransform(t);
  if (c.in_world) world.updateSingleAabb(c.object.get());
}

void WorldState::sync_body_triggers(const BodyRecord& b) {
  if (b.standalone_colliders == 0) return;
  for (const ColliderId id : b.colliders) {
    ColliderRecord& c = collider(id);
    // Solid colliders have no object and move with the body's shape.
    if (c.object) place_object(c);
  }
}

namespace {

// Decides by which route a collider enters and leaves the world, so its body and controller must
// not change while it is in there.
bool is_static(const ColliderRecord& c) {
  return c.body == BodyId::none && c.controller == ControllerId::none;
}

}  // namespace

void WorldState::update_membership(ColliderRecord& c) {
  if (c.enabled == c.in_world) return;
  if (!c.enabled) {
    take_out(c);
    return;
  }
  int g = group::static_solid;
  // Being a controller outranks the trigger flag.
  if (c.controller != ControllerId::none) {
    g = group::controller;
  } else if (c.trigger) {
    g = c.body != BodyId::none ? group::body_trigger : group::static_trigger;
  }
  // The object is placed before it enters, since the bounds below are taken from its world
  // transform. in_world is still false, so place_object leaves the missing proxy alone.
  place_object(c);
  btCollisionObject& object = *c.object;
  if (is_static(c)) {
    // What btCollisionWorld::addCollisionObject does, but for its list.
    btVector3 low;
    btVector3 high;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), low, high);
    object.setBroadphaseHandle(broadphase.createProxy(low, high,
                                                      object.getCollisionShape()->getShapeType(),
                                                      &object, g, group::mask_for(g), &dispatcher));
  } else {
    world.addCollisionObject(&object, g, group::mask_for(g));
  }
  // As Bullet does with static bodies: static solids sleep, so steps leave
  // them alone; awake bodies still collide with them.
  if (g == group::static_solid) object.forceActivationState(ISLAND_SLEEPING);
  c.in_world = true;
}

void WorldState::take_out(ColliderRecord& c) {
  // Colliders that are part of a body's shape, or are already out, are passed over, so the
  // destructor can call this for every collider.
  if (!c.object || !c.in_world) return;
  c.in_world = false;
  if (!is_static(c)) {
    world.removeCollisionObject(c.object.get());
    return;
  }
  // What btCollisionWorld::removeCollisionObject does with the proxy.
  btBroadphaseProxy* proxy = c.object->getBroadphaseHandle();
  // Overlapping pairs refer to the proxy, so they are cleared before it is destroyed.
  broadphase.getOverlappingPairCache()->cleanProxyFromPairs(proxy, &dispatcher);
  broadphase.destroyProxy(proxy, &dispatcher);
  // Keeps the object from pointing to the destroyed proxy; entering again creates a new one.
  c.object->setBroadphaseHandle(nullptr);
}

}  // namespace wf::physics::detail
