#pragma once
// A fight-display button's action: flips the fight camera's cinematic freeze.

#include "wf/core/component.h"
#include "wf/core/reflect.h"

namespace game {

class freeephy : public wf::Component {
 public:
  WF_COMPONENT_TYPE(freeephy)
  // Bound to the button; without a fight camera in the scene it does nothing.
  void freezphy();
};

}  // namespace game
