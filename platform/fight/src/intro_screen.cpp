/*
 * Shows the intro and moves to the main menu, through Skip(), when duration runs out or the player
 * confirms.
 */
#include "wf/fight/intro_screen.h"

#include "later_if_shown.h"
#include "wf/fight/fight_manager.h"

namespace wf::fight {

void IntroScreen::describe(TypeBuilder<IntroScreen>& t) {
  t.inherit<Screen>();
  t.field("duration", &IntroScreen::duration);
  t.method("Skip", &IntroScreen::Skip);
}
WF_REGISTER_COMPONENT(IntroScreen);

void IntroScreen::on_shown() {
  Screen::on_shown();
  run_standard_shown_steps();
  later_if_shown(*this, duration, &IntroScreen::Skip);
}
void IntroScreen::on_confirm() {
  Skip();
}
void IntroScreen::Skip() {
  // The timer may still fire after a confirm, so closing() stops a second menu change.
  if (FightManager* m = manager(); m != nullptr && !closing()) m->ShowMainMenu();
}

}  // namespace wf::fight
