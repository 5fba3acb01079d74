#pragma once
// The engine's physics system: owns the physics world and keeps it in step
// with the collider, rigid body and character controller components.
//
// Each physics step, after the components' physics-step handlers:
//   1. static colliders, kinematic bodies and controllers take their
//      objects' poses; dynamic bodies whose objects code has moved are
//      placed there; joints whose bodies are both in the world are made;
//   2. the world runs one fixed step;
//   3. dynamic bodies move their objects (parents before children);
//   4. trigger exits, then enters and stays, then collision entries go to
//      the components of both parties' objects (and of the owning body's
//      object when that is another one).
// A collider taken out of the world (disabled, deactivated, destroyed)
// sends its trigger exits at that moment, while both parties still exist.
// Queries see colliders where the last step (or controller move) put them.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>

#include "wf/core/handle.h"
#include "wf/core/handle_table.h"
#include "wf/core/math.h"
#include "wf/core/ref.h"
#include "wf/core/system.h"
#include "wf/physics/collision.h"
#include "wf/physics/physics_world.h"

namespace wf::physics {

class BodyJoint;
class CharacterController;
class Collider;
class RigidBody;

namespace detail {
class ContactEvents;
}

class PhysicsSystem : public System {
 public:
  PhysicsSystem();
  ~PhysicsSystem() override;
  PhysicsSystem(const PhysicsSystem&) = delete;
  PhysicsSystem& operator=(const PhysicsSystem&) = delete;

  PhysicsWorld& world() { return world_; }
  const PhysicsWorld& world() const { return world_; }

  // The first solid collider along the ray, ignoring triggers and colliders
  // that contain the start. Nothing for a zero or non-finite direction.
  std::optional<RaycastHit> raycast(vec3 origin, vec3 direction, float max_distance,
                                    std::uint32_t layer_mask = all_layers) const;
  std::optional<RaycastHit> linecast(vec3 from, vec3 to,
                                     std::uint32_t layer_mask = all_layers) const;

  void physics_step(float step) override;

  // --- For the components -------------------------------------------------
  void add(Collider& collider);
  void remove(Collider& collider);
  void add(RigidBody& body);
  void remove(RigidBody& body);
  void add(BodyJoint& joint);
  void remove(BodyJoint& joint);
  // Takes the collider out of the world and puts it back with its shape as
  // its fields now say.
  void rebuild(Collider& collider);
  // Rebuilds it only when its shape fields no longer give the shape it has.
  void reshape(Collider& collider);
  // Ids in the world; none while the component is not in it.
  ColliderId collider_id(const Collider& collider) const;
  BodyId body_id(const RigidBody& body) const;
  ControllerId controller_id(const CharacterController& controller) const;
  JointId joint_id(const BodyJoint& joint) const;
  MoveResult move(CharacterController& controller, vec3 motion);

 private:
  struct BodyRecord {
    BodyId id = BodyId::none;
    int depth = 0;  // of its object in the hierarchy: parents are written first
    Pose seen;      // the object's world pose last taken or written
    vec3 local_position{0, 0, 0};
    quat local_rotation{1, 0, 0, 0};
  };
  struct ColliderRecord {
    ColliderId id = ColliderId::none;
    ControllerId controller = ControllerId::none;
    Handle body;                // the RigidBody component carrying it, if any
    Pose seen;                  // static colliders and controllers: the frame last taken
    ObjectRef watched;          // static colliders and controllers follow their object's moves
    Handle collider;            // the component, while it watches
    Handle next_watching;       // the next collider watching the same object, newest first
    std::size_t signature = 0;  // of the shape it was built with
  };

  bool insert(Collider& collider, ColliderRecord& record);
  void take_out(const ColliderRecord& record);
  void watch(Collider& collider, ColliderRecord& record);
  void unwatch(const ColliderRecord& record);
  void sync_collider(const Collider& collider, ColliderRecord& record);
  // Re-adds the colliders of `body`'s subtree whose carrier has changed.
  void regroup(const Object& root);
  void sync_from_objects();
  void make_waiting_joints();
  // Ground colliders, and colliders added since the last step whose fields
  // were set after adding.
  void rebuild_changed_shapes();
  void write_back_bodies();
  std::optional<RaycastHit> to_hit(const std::optional<RayHit>& hit) const;

  PhysicsWorld world_;
  std::map<Handle, BodyRecord> bodies_;
  // Looked up for every collider of every object that moved, and for every
  // controller's move: by slot, so that a lookup costs the same in a big world.
  HandleTable<ColliderRecord> colliders_;
  // Watched objects to the newest collider watching them; the others follow
  // through the records' next_watching.
  HandleTable<Handle> watching_;
  std::map<Handle, JointId> joints_;  // none while waiting for its bodies
  bool joints_waiting_ = false;
  std::vector<std::pair<Handle, BodyRecord*>> write_order_;  // records stay put in the map
  std::vector<ObjectRef> moved_;
  // Enabled ground colliders, in the world or refused by it, with what their
  // shape was last built from.
  struct GroundWatch {
    Handle collider;
    std::size_t signature = 0;
  };
  std::vector<GroundWatch> grounds_;
  std::vector<Handle> added_since_step_;
  std::vector<Collider*> reshaped_;
  std::vector<PhysicsEvent> step_events_;
  bool write_order_dirty_ = false;
  std::unique_ptr<detail::ContactEvents> events_;
};

// Queries on the running engine's physics system (see PhysicsSystem).
std::optional<RaycastHit> raycast(vec3 origin, vec3 direction, float max_distance,
                                  std::uint32_t layer_mask = all_layers);
std::optional<RaycastHit> linecast(vec3 from, vec3 to, std::uint32_t layer_mask = all_layers);

}  // namespace wf::physics
