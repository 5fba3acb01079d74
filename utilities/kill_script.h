#pragma once
// Destroys its own object a set time after its creation step; with no delay
// the object goes at the end of the frame it was created in, before any of
// its components starts.

#include "wf/core/component.h"
#include "wf/core/reflect.h"

namespace game {

class KillScript : public wf::Component {
 public:
  WF_COMPONENT_TYPE(KillScript)
  float deadTime = 0;  // game seconds from the creation step

  void on_create() override;
};

}  // namespace game
