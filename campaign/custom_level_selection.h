#pragma once
// Switches the stage-selection screen between the level-card panel (the
// campaign) and the framework's stage picker (versus and training).

#include "wf/core/component.h"
#include "wf/core/ref.h"
#include "wf/core/reflect.h"

namespace game {

class customLevelSelection : public wf::Component {
 public:
  WF_COMPONENT_TYPE(customLevelSelection)

  wf::ObjectRef customSelection;
  wf::ObjectRef oldSelection;
  // 1 campaign, 2 versus, 0 training; process-wide, never stored.
  static int mode;

  void on_start() override;
};

}  // namespace game
