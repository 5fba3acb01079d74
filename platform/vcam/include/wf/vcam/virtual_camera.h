#pragma once
// A virtual camera: a place the main camera can be posed from. It follows
// and looks at scene objects through a rig (rig.h); the camera director on
// the main camera takes the pose of the enabled virtual camera with the
// highest priority (the one enabled last among equals). Only the live
// camera is solved, so idle ones cost nothing; a camera going live starts
// from its desired pose, and the director's blend hides the jump.

#include "wf/core/component.h"
#include "wf/core/ref.h"
#include "wf/core/reflect.h"
#include "wf/vcam/rig.h"

namespace wf::vcam {

class VirtualCamera : public Component {
 public:
  WF_COMPONENT_TYPE(VirtualCamera)

  int priority = 10;
  ObjectRef follow;             // empty: the camera stays where its object is
  ObjectRef lookAt;             // empty: the follow target's rotation, else its own
  vec3 followOffset{0, 2, -5};  // in the follow target's frame
  vec3 damping{0, 0, 0};        // seconds of lag per axis; 0 is rigid
  float lookAtDamping = 0;      // seconds of lag of the rotation
  float fieldOfView = 0;        // degrees; 0 leaves the main camera's own

  void on_enable() override;
  void on_disable() override;

  // Entry point "SetPriority" (scene callbacks, input scripts, timed events).
  void set_priority(int value) { priority = value; }
  // Solves the rig for this frame and moves this object to the result.
  Pose solve(float dt);
  // The next solve snaps to the desired pose.
  void reset() { state_.primed = false; }
  // Order of enabling, for ties of priority.
  std::uint64_t enabled_order() const { return enabled_order_; }

 private:
  RigState state_;
  std::uint64_t enabled_order_ = 0;
};

}  // namespace wf::vcam
