#pragma once
// The versus menu: a fight against the computer, or back to the main menu.

#include "wf/fight/screen.h"

namespace wf::fight {

class VersusMenuScreen : public Screen {
 public:
  WF_COMPONENT_TYPE(VersusMenuScreen)
  void on_shown() override;
  void PlayerVersusComputer();
  void Back();
};

}  // namespace wf::fight
