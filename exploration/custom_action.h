#pragma once
// A delayed action: `TimeToWait` seconds after its object starts, invokes
// its editor-set callback list once, in list order.

#include "wf/core/callback_list.h"
#include "wf/core/component.h"
#include "wf/core/reflect.h"

namespace game {

class customAction : public wf::Component {
 public:
  WF_COMPONENT_TYPE(customAction)

  wf::CallbackList List;
  float TimeToWait = 0;

  void on_start() override;
  wf::Routine waitFortime();
};

}  // namespace game
