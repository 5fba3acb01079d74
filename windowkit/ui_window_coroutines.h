#pragma once
// The component on the hidden "_UIWindowCoroutines" object that runs the
// windows' fade routines. It has no fields and no behaviour of its own.

#include "wf/core/component.h"
#include "wf/core/reflect.h"

namespace game {

class UIWindowCoroutines : public wf::Component {
 public:
  WF_COMPONENT_TYPE(UIWindowCoroutines)
};

}  // namespace game
