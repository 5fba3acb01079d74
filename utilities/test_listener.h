#pragma once
// Listens for the test event while enabled and logs when it comes.

#include "wf/core/component.h"
#include "wf/core/reflect.h"

namespace game {

class TestListener : public wf::Component {
 public:
  WF_COMPONENT_TYPE(TestListener)
  void on_enable() override;
  void on_disable() override;
  void SomeFunction();
};

}  // namespace game
