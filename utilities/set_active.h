#pragma once
// Switches an editor-chosen object on when this component is created.

#include "wf/core/component.h"
#include "wf/core/ref.h"
#include "wf/core/reflect.h"

namespace game {

class setActive : public wf::Component {
 public:
  WF_COMPONENT_TYPE(setActive)
  wf::ObjectRef btnn;

  void on_create() override;
};

}  // namespace game
