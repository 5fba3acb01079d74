#pragma once
// A component with no fields and no behaviour, kept because scenes carry it.

#include "wf/core/component.h"
#include "wf/core/reflect.h"

namespace game {

class Test1 : public wf::Component {
 public:
  WF_COMPONENT_TYPE(Test1)
};

}  // namespace game
