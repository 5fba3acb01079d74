#pragma once
// Hands the main camera to the virtual cameras: when its object starts, adds
// a camera director to the object tagged "MainCamera".

#include "wf/core/component.h"
#include "wf/core/reflect.h"

namespace game {

class ScOn : public wf::Component {
 public:
  WF_COMPONENT_TYPE(ScOn)

  void on_start() override;
};

}  // namespace game
