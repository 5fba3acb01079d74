#pragma once
// A component with no fields and no behaviour. No scene of the game carries
// it; it is kept so that scene data naming it still loads.

#include "wf/core/component.h"
#include "wf/core/reflect.h"

namespace game {

class Test1 : public wf::Component {
 public:
  WF_COMPONENT_TYPE(Test1)
};

}  // namespace game
