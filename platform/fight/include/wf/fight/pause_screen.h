#pragma once
// The pause menu over a fight.

#include "wf/fight/screen.h"

namespace wf::fight {

class PauseScreen : public Screen {
 public:
  WF_COMPONENT_TYPE(PauseScreen)
  void on_shown() override;
  void Resume();
  void QuitToMainMenu();
};

}  // namespace wf::fight
