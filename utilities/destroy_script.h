#pragma once
// Destroys its own object a set time after its start step.

#include "wf/core/component.h"
#include "wf/core/reflect.h"

namespace game {

class DestroyScript : public wf::Component {
 public:
  WF_COMPONENT_TYPE(DestroyScript)
  float destroyTime = 0.5f;  // game seconds from the start step

  void on_start() override;
};

}  // namespace game
