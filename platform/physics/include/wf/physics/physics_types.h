#pragma once
// Value types of the physics server: ids, shapes, descriptions, events and
// query results. Nothing here knows about scene objects; the `user_id` fields
// carry whatever the caller wants reported back (a packed object handle).

#include <cstdint>
#include <variant>
#include <vector>

#include "wf/core/math.h"

namespace wf::physics {

// Ids are never reused within one world; the zero value means "none".
enum class BodyId : std::uint32_t { none = 0 };
enum class ColliderId : std::uint32_t { none = 0 };
enum class ControllerId : std::uint32_t { none = 0 };
enum class JointId : std::uint32_t { none = 0 };

inline constexpr std::uint32_t all_layers = 0xffffffffu;

struct Pose {
  vec3 position{0.0f};
  quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

struct BoxShape {
  vec3 half_extents{0.5f};
};

struct SphereShape {
  float radius = 0.5f;
};

// Upright along the local y axis; `height` is the full length, caps included,
// and is raised to 2 * radius when smaller.
struct CapsuleShape {
  float radius = 0.5f;
  float height = 2.0f;
};

// A grid of heights with its corner at the collider's origin: sample
// (column c, row r) sits at local (c * cell_size, heights[r * columns + c],
// r * cell_size). Static colliders only.
struct HeightFieldShape {
  int columns = 0;
  int rows = 0;
  float cell_size = 1.0f;
  std::vector<float> heights;
};

// Triangles as index triples into `vertices`. Static colliders only.
struct TriangleMeshShape {
  std::vector<vec3> vertices;
  std::vector<std::uint32_t> indices;
};

using ColliderShape =
    std::variant<BoxShape, SphereShape, CapsuleShape, HeightFieldShape, TriangleMeshShape>;

struct ColliderDesc {
  ColliderShape shape = BoxShape{};
  // Offset from the owning body, or the world pose of a collider without one.
  Pose pose;
  bool trigger = false;
  bool enabled = true;
  int layer = 0;  // 0..31; query masks select layers by bit
  std::uint64_t user_id = 0;
};

struct BodyDesc {
  Pose pose;
  float mass = 1.0f;  // must be positive; kinematic bodies keep it for later
  bool kinematic = false;
  bool freeze_rotation = false;
  float friction = 0.6f;
  float restitution = 0.0f;
  float rolling_friction = 0.05f;  // brings rolling spheres and capsules to rest
  float linear_damping = 0.0f;
  float angular_damping = 0.05f;
  std::uint64_t user_id = 0;
};

// How a joint lets two bodies turn about their shared anchor.
//   cone_twist  the body swings within a cone around the joint's axis (up to
//               `swing_limit_degrees` off it) and twists about that axis up
//               to `twist_limit_degrees` either way: shoulders, hips, neck;
//   hinge       the body turns about the axis only, between
//               `low_limit_degrees` and `high_limit_degrees`: knees, elbows.
enum class JointKind { cone_twist, hinge };

// Joins `body` to `connected` at `anchor` (world space, taken with both
// bodies where they are when the joint is added); the limits count from that
// pose. Joined bodies do not collide with each other.
struct JointDesc {
  BodyId body = BodyId::none;
  BodyId connected = BodyId::none;
  JointKind kind = JointKind::cone_twist;
  vec3 anchor{0.0f};
  vec3 axis{0.0f, 1.0f, 0.0f};  // world space; need not be normalised
  float swing_limit_degrees = 30.0f;
  float twist_limit_degrees = 20.0f;
  float low_limit_degrees = -45.0f;
  float high_limit_degrees = 45.0f;
};

// An upright capsule moved only by `PhysicsWorld::move`. `position` is the
// controller's origin (usually the feet); the capsule's centre sits at
// position + center.
struct ControllerDesc {
  vec3 position{0.0f};
  float radius = 0.5f;
  float height = 2.0f;  // full length, caps included
  vec3 center{0.0f, 1.0f, 0.0f};
  float step_offset = 0.3f;
  float slope_limit_degrees = 45.0f;
  float skin_width = 0.01f;  // gap kept between the capsule and what it touches
  bool enabled = true;
  int layer = 0;
  // Colliders on these layers (bit per layer) never block its moves: a
  // character's own limbs, say.
  std::uint32_t pass_layers = 0;
  std::uint64_t user_id = 0;
};

struct MoveResult {
  bool grounded = false;
  bool hit_sides = false;
  bool hit_above = false;
};

// One side of a contact. `body_user_id` is the owning body's user id, or the
// collider's own when it has no body (static colliders and controllers).
struct ColliderRef {
  ColliderId collider = ColliderId::none;
  BodyId body = BodyId::none;
  std::uint64_t user_id = 0;
  std::uint64_t body_user_id = 0;
};

enum class TriggerPhase { enter, stay, exit };

// A trigger overlapping another collider. `stay` comes on every step after the
// entering one while the overlap lasts.
struct TriggerEvent {
  TriggerPhase phase = TriggerPhase::enter;
  ColliderRef trigger;
  ColliderRef other;
};

// Two solid colliders started touching; at least one belongs to a dynamic
// body. `relative_velocity` is the first body's velocity minus the second's
// just before the step that brought them together (static colliders and
// controllers count as still), `relative_speed` its length.
struct CollisionEvent {
  ColliderRef first;
  ColliderRef second;
  float relative_speed = 0.0f;
  vec3 relative_velocity{0.0f};
};

using PhysicsEvent = std::variant<TriggerEvent, CollisionEvent>;

struct RayHit {
  vec3 point{0.0f};
  vec3 normal{0.0f};
  float distance = 0.0f;
  ColliderRef hit;
};

}  // namespace wf::physics
