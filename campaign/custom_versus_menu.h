#pragma once
// The game's versus menu: the versus set-up before a fight against the
// computer, and an interstitial on the way back.

#include "wf/core/reflect.h"
#include "wf/fight/versus_menu_screen.h"

namespace game {

class customVersusMenu : public wf::fight::VersusMenuScreen {
 public:
  WF_COMPONENT_TYPE(customVersusMenu)
  void PlayerVersusComputerGame();
  void BackToMainMenu();
};

}  // namespace game
