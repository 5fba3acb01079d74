#pragma once
// A door, on a trigger tagged "doorway": where the player goes when it
// presses E inside, and the scene's light intensities on the other side.
// It has no behaviour of its own; the player's update reads it.

#include "wf/core/component.h"
#include "wf/core/reflect.h"

namespace game {

class DoorControl : public wf::Component {
 public:
  WF_COMPONENT_TYPE(DoorControl)

  wf::ObjectRef teleportTo;  // the pose taken when passing through
  float AmbIntens = 1;       // ambient intensity after passing through
  float ReflIntens = 1;      // reflection intensity after passing through
};

}  // namespace game
