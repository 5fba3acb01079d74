/*
 * Applies the versus settings again right before a fight against the computer starts, so values
 * changed since this menu opened are overwritten, and requests an interstitial before returning to
 * the main menu.
 */
#include "campaign/custom_versus_menu.h"

#include "campaign/adverts.h"
#include "campaign/fight_access.h"
#include "campaign/versus_set_up.h"

namespace game {

void customVersusMenu::describe(wf::TypeBuilder<customVersusMenu>& t) {
  t.inherit<wf::fight::VersusMenuScreen>();
  t.method("PlayerVersusComputerGame", &customVersusMenu::PlayerVersusComputerGame);
  t.method("BackToMainMenu", &customVersusMenu::BackToMainMenu);
}
WF_REGISTER_COMPONENT(customVersusMenu);

void customVersusMenu::PlayerVersusComputerGame() {
  set_up_versus();
  fight_framework().StartPlayerVersusComputer();
}

void customVersusMenu::BackToMainMenu() {
  show_interstitial_ad();
  fight_framework().ShowMainMenu();
}

}  // namespace game
