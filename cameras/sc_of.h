#pragma once
// Gives the main camera back to its own rig: when this component is
// switched off, removes the camera director from the object tagged
// "MainCamera".

#include "wf/core/component.h"
#include "wf/core/reflect.h"

namespace game {

class ScOf : public wf::Component {
 public:
  WF_COMPONENT_TYPE(ScOf)

  void on_disable() override;
};

}  // namespace game
