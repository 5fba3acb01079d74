#pragma once
// Triggers the test event when Space goes down.

#include "wf/core/component.h"
#include "wf/core/reflect.h"

namespace game {

class TestTrigger : public wf::Component {
 public:
  WF_COMPONENT_TYPE(TestTrigger)
  void on_update() override;
};

}  // namespace game
