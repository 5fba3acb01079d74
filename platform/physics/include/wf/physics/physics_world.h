#pragma once
// The physics server: rigid bodies with compound colliders, static colliders,
// triggers, character controllers, a fixed step with contact events, and
// scene queries. Gravity is -9.81 along y.
//
// Determinism: the same sequence of calls on a fresh world gives bit-identical
// poses and the same events, run after run.
//
// Events. `step` compares the contacts after the step with those after the
// previous one. A collider that is disabled or removed therefore gets its
// trigger exits at the next `step`, reported with the ids it had. Overlaps
// between two colliders that both lack a body (static colliders, static
// triggers) are not tracked; controllers count as moving. Events of one step
// are ordered by the lower, then the higher collider id of the pair.
//
// Unknown ids throw std::out_of_range; malformed descriptions throw
// std::invalid_argument.

#include <memory>
#include <optional>
#include <vector>

#include "wf/core/math.h"
#include "wf/physics/physics_types.h"

class btDiscreteDynamicsWorld;

namespace wf::physics {

namespace detail {
struct WorldState;
}

class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(PhysicsWorld&&) noexcept;
  PhysicsWorld& operator=(PhysicsWorld&&) noexcept;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  vec3 gravity() const;
  void set_gravity(vec3 gravity);

  // Bodies. A kinematic body follows the poses it is given; a dynamic one is
  // moved by the step and reports its pose afterwards.
  BodyId add_body(const BodyDesc& desc);
  void remove_body(BodyId body);  // removes its colliders and joints too
  Pose body_pose(BodyId body) const;
  // Kinematic bodies move there during the next step and get the velocity of
  // that move; dynamic bodies are placed at once and keep their velocity.
  void set_body_pose(BodyId body, const Pose& pose);
  // Places any body at once, with no velocity arising from the jump.
  void teleport_body(BodyId body, const Pose& pose);
  vec3 linear_velocity(BodyId body) const;
  void set_linear_velocity(BodyId body, vec3 velocity);  // no effect on kinematic bodies
  float speed(BodyId body) const;
  bool is_kinematic(BodyId body) const;
  void set_kinematic(BodyId body, bool kinematic);
  bool rotation_frozen(BodyId body) const;
  void set_freeze_rotation(BodyId body, bool frozen);
  std::uint64_t body_user_id(BodyId body) const;

  // Colliders. `owner` none makes a static collider placed at `desc.pose`.
  // Height fields and triangle meshes cannot have an owner.
  ColliderId add_collider(BodyId owner, const ColliderDesc& desc);
  void remove_collider(ColliderId collider);
  bool collider_enabled(ColliderId collider) const;
  void set_collider_enabled(ColliderId collider, bool enabled);
  // The local offset for a collider on a body, the world pose otherwise.
  void set_collider_pose(ColliderId collider, const Pose& pose);
  float sphere_radius(ColliderId collider) const;
  void set_sphere_radius(ColliderId collider, float radius);  // sphere colliders only
  BodyId collider_body(ColliderId collider) const;
  std::uint64_t collider_user_id(ColliderId collider) const;
  bool is_trigger(ColliderId collider) const;

  // Joints between two bodies (see JointDesc). A joint holds only while one
  // of its bodies is dynamic; two kinematic bodies just follow their poses.
  JointId add_joint(const JointDesc& desc);
  void remove_joint(JointId joint);
  bool has_joint(JointId joint) const;
  // Where the joint's anchor sits on `body` and on `connected`, in world
  // space; the two coincide while the joint holds.
  std::pair<vec3, vec3> joint_anchors(JointId joint) const;

  // Character controllers. A disabled controller neither moves, blocks, nor
  // shows up in queries or events.
  ControllerId add_controller(const ControllerDesc& desc);
  void remove_controller(ControllerId controller);
  // Moves by `motion` with collide-and-slide, climbing steps up to the step
  // offset and walkable slopes up to the slope limit.
  MoveResult move(ControllerId controller, vec3 motion);
  vec3 controller_position(ControllerId controller) const;
  void set_controller_position(ControllerId controller, vec3 position);
  bool grounded(ControllerId controller) const;
  bool controller_enabled(ControllerId controller) const;
  void set_controller_enabled(ControllerId controller, bool enabled);
  void set_step_offset(ControllerId controller, float step_offset);
  void set_slope_limit(ControllerId controller, float degrees);
  // The collider id under which the controller's capsule appears in events.
  ColliderId controller_collider(ControllerId controller) const;

  // Runs one step of `dt` seconds and queues the contact events it produced.
  void step(float dt);
  // Hands over the queued events in order and empties the queue.
  std::vector<PhysicsEvent> take_events();
  // The same into `out` (emptied first), trading buffers so that a caller
  // that keeps `out` allocates nothing in a steady run.
  void take_events(std::vector<PhysicsEvent>& out);

  // Queries see solid colliders on the layers in `layer_mask`. Rays ignore
  // triggers and any collider that contains their start point. Distances are
  // capped at 100000 units.
  std::optional<RayHit> raycast(vec3 origin, vec3 direction, float max_distance,
                                std::uint32_t layer_mask = all_layers) const;
  std::optional<RayHit> linecast(vec3 from, vec3 to, std::uint32_t layer_mask = all_layers) const;
  // Colliders touching the sphere, ordered by collider id.
  std::vector<ColliderRef> overlap_sphere(vec3 center, float radius,
                                          std::uint32_t layer_mask = all_layers,
                                          bool include_triggers = false) const;

  // The Bullet world underneath, for measurements and debugging tools that
  // talk to Bullet directly. Changes made through it bypass this world's
  // records.
  btDiscreteDynamicsWorld& bullet_world();

 private:
  std::unique_ptr<detail::WorldState> state_;
};

}  // namespace wf::physics
