#pragma once
// The records behind the public ids and the Bullet world they live in.

#include <btBulletDynamicsCommon.h>

#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "contact_tracker.h"
#include "shapes.h"
#include "wf/physics/physics_types.h"

namespace wf::physics::detail {

// Stored in btCollisionObject::getUserIndex() to tell bodies from standalone
// collider objects; getUserIndex2() holds the body or collider id. Every
// collider's own shape holds its id as user index and its record as user
// pointer.
enum ObjectKind : int { body_object = 1, collider_object = 2 };

struct ColliderRecord {
  ColliderId id = ColliderId::none;
  BodyId body = BodyId::none;
  ControllerId controller = ControllerId::none;
  std::uint64_t user_id = 0;
  bool trigger = false;
  bool enabled = true;
  int layer = 0;
  Pose pose;  // offset from the body, or the world pose without one
  ShapeInstance shape;
  // Static colliders, triggers on bodies and controller capsules are objects
  // of their own; solid colliders on bodies are children of the body's shape.
  std::unique_ptr<btCollisionObject> object;
  bool in_world = false;
};

struct BodyRecord {
  BodyId id = BodyId::none;
  std::uint64_t user_id = 0;
  float mass = 1.0f;
  bool kinematic = false;
  bool freeze_rotation = false;
  std::vector<ColliderId> colliders;  // in the order they were added
  int standalone_colliders = 0;       // those with objects of their own (triggers)
  // The body's shape, unless it is the shape of its one collider at its origin.
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> rigid;  // after the shape it points to
  // Velocity the body brought into the last step; the speed of a new contact.
  btVector3 contact_velocity{0.0f, 0.0f, 0.0f};
};

struct JointRecord {
  JointId id = JointId::none;
  BodyId body = BodyId::none;
  BodyId connected = BodyId::none;
  std::unique_ptr<btTypedConstraint> constraint;
};

struct ControllerRecord {
  ControllerId id = ControllerId::none;
  ColliderId collider = ColliderId::none;
  glm::vec3 position{0.0f};
  glm::vec3 center{0.0f};
  float step_offset = 0.0f;
  float slope_limit_degrees = 45.0f;
  float skin_width = 0.01f;
  std::uint32_t pass_layers = 0;
  bool grounded = false;
};

struct WorldState {
  WorldState();
  ~WorldState();
  WorldState(const WorldState&) = delete;
  WorldState& operator=(const WorldState&) = delete;

  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};

  // Walked only where the order does not matter.
  std::unordered_map<BodyId, std::unique_ptr<BodyRecord>> bodies;
  std::unordered_map<ColliderId, std::unique_ptr<ColliderRecord>> colliders;
  std::unordered_map<ControllerId, std::unique_ptr<ControllerRecord>> controllers;
  std::map<JointId, JointRecord> joints;
  std::uint32_t next_body = 1;
  std::uint32_t next_collider = 1;
  std::uint32_t next_controller = 1;
  std::uint32_t next_joint = 1;

  ContactTracker contacts;
  std::vector<PhysicsEvent> events;
  std::vector<btRigidBody*> awake_before_step;  // kept to spare allocations

  BodyRecord& body(BodyId id) const;
  ColliderRecord& collider(ColliderId id) const;
  ControllerRecord& controller(ControllerId id) const;
  JointRecord& joint(JointId id);
  const JointRecord& joint(JointId id) const;
  // Takes out and forgets every joint that holds `body`.
  void remove_joints_of(BodyId body);
  const ColliderRecord* find_collider(ColliderId id) const;

  // The collider behind a Bullet object; `child` picks the child of a body's
  // compound shape. None when the object or child is not one of ours.
  ColliderId collider_at(const btCollisionObject& object, int child) const;
  // The same without a lookup, through the shape's user pointer: for the
  // hot paths of queries.
  static const ColliderRecord* record_at(const btCollisionObject& object, int child);
  ColliderRef ref(const ColliderRecord& collider) const;
  // World transform of the collider's own frame (before the shape offset).
  btTransform collider_transform(const ColliderRecord& collider) const;

  // Puts the body's enabled solid colliders into a fresh compound shape and
  // re-enters the body into the world with its current mass settings.
  void rebuild_body(BodyRecord& body);
  // Moves standalone objects of the body's triggers to follow the body.
  void sync_body_triggers(const BodyRecord& body);
  // Adds or removes a standalone collider object as its enabled flag says.
  // Static colliders go into the broadphase only, not into the world's list
  // of objects, which Bullet walks whole several times a step (bounds and
  // simulation islands): pairs, contacts and queries all come from the
  // broadphase, so they take part in everything while idle ones cost a step
  // nothing.
  void update_membership(ColliderRecord& collider);
  // Takes a standalone collider object out, whichever way it went in.
  void take_out(ColliderRecord& collider);
  void place_object(ColliderRecord& collider);
};

}  // namespace wf::physics::detail
