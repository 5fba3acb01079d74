#pragma once
// A character controller: an upright capsule that moves only when told to,
// sliding along what it meets, climbing steps up to `stepOffset` and slopes
// up to `slopeLimit` degrees. Its object's position is the capsule's origin
// (usually the feet); the capsule's centre sits at position + center.
//
// To everything else it is a collider: triggers see it enter and leave, rays
// hit it and report its object. Disabled, it neither moves, nor blocks, nor
// is seen. Its rotation is its object's business; the capsule stays upright.

#include <vector>

#include "wf/core/motion_receiver.h"
#include "wf/physics/collider.h"

namespace wf::physics {

// Also the receiver of root motion from an animation state machine on the
// same object, so that animated movement collides like moved movement.
class CharacterController : public Collider, public MotionReceiver {
 public:
  WF_COMPONENT_TYPE(CharacterController)

  CharacterController() { center = {0, 1, 0}; }

  float radius = 0.5f;
  float height = 2.0f;
  float stepOffset = 0.3f;
  float slopeLimit = 45.0f;
  float skinWidth = 0.01f;
  // Layers (0..31) whose colliders never block it, e.g. those of the rag
  // doll it carries. Read when it enters the world.
  std::vector<int> passLayers;

  // Moves by `motion` (world units) at once and moves the object with it.
  MoveResult move(vec3 motion);
  // Root motion: moves while enabled and live; otherwise refuses, and the
  // animation moves the transform itself.
  bool receive_root_motion(vec3 offset) override;
  // Whether the last move ended standing on walkable ground.
  bool grounded() const;
  void set_step_offset(float value);
  void set_slope_limit(float degrees);

  ColliderShape shape() const override;
  bool joins_bodies() const override { return false; }
};

}  // namespace wf::physics
