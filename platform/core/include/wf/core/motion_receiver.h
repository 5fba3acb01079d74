#pragma once
// What root motion moves an object through. A component that moves its
// object its own way (a character controller sweeping its capsule, so that
// the motion collides) implements this beside Component; the state machine
// finds it on its own object. Without one, or while it declines, root motion
// moves the object's transform directly.

#include "wf/core/math.h"

namespace wf {

class MotionReceiver {
 public:
  virtual ~MotionReceiver() = default;
  // Moves the object by `offset` (world units) and returns true, or returns
  // false without moving it when it cannot now (it is disabled, say).
  virtual bool receive_root_motion(vec3 offset) = 0;
};

}  // namespace wf
