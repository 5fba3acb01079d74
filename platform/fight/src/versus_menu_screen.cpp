/*
 * Offers the versus choices and passes each one straight to the fight manager, which carries out
 * the change of screen; with no manager a choice does nothing.
 */
#include "wf/fight/versus_menu_screen.h"

#include "wf/fight/fight_manager.h"

namespace wf::fight {

void VersusMenuScreen::describe(TypeBuilder<VersusMenuScreen>& t) {
  t.inherit<Screen>();
  t.method("PlayerVersusComputer", &VersusMenuScreen::PlayerVersusComputer);
  t.method("Back", &VersusMenuScreen::Back);
}
WF_REGISTER_COMPONENT(VersusMenuScreen);

// The base class's handling runs first.
void VersusMenuScreen::on_shown() {
  Screen::on_shown();
  run_standard_shown_steps();
}
void VersusMenuScreen::PlayerVersusComputer() {
  if (FightManager* m = manager()) m->StartPlayerVersusComputer();
}
void VersusMenuScreen::Back() {
  if (FightManager* m = manager()) m->ShowMainMenu();
}

}  // namespace wf::fight
