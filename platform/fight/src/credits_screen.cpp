/*
 * Shows the credits and returns to the main menu, with the confirm press and the named Back method
 * taking the same way out.
 */
#include "wf/fight/credits_screen.h"

#include "wf/fight/fight_manager.h"

namespace wf::fight {

void CreditsScreen::describe(TypeBuilder<CreditsScreen>& t) {
  t.inherit<Screen>();
  t.method("Back", &CreditsScreen::Back);
}
WF_REGISTER_COMPONENT(CreditsScreen);

void CreditsScreen::on_shown() {
  Screen::on_shown();
  run_standard_shown_steps();
}
void CreditsScreen::on_confirm() {
  Back();
}
void CreditsScreen::Back() {
  if (FightManager* m = manager()) m->ShowMainMenu();
}

}  // namespace wf::fight
