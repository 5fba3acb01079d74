/*
 * Offers two ways out of a pause: Resume() asks the fight manager to hide the pause, and
 * QuitToMainMenu() asks for the main menu; without a manager neither acts.
 */
#include "wf/fight/pause_screen.h"

#include "wf/fight/fight_manager.h"

namespace wf::fight {

void PauseScreen::describe(TypeBuilder<PauseScreen>& t) {
  t.inherit<Screen>();
  t.method("Resume", &PauseScreen::Resume);
  t.method("QuitToMainMenu", &PauseScreen::QuitToMainMenu);
}
WF_REGISTER_COMPONENT(PauseScreen);

void PauseScreen::on_shown() {
  Screen::on_shown();
  run_standard_shown_steps();
}
void PauseScreen::Resume() {
  if (FightManager* m = manager()) m->HidePause();
}
void PauseScreen::QuitToMainMenu() {
  if (FightManager* m = manager()) m->ShowMainMenu();
}

}  // namespace wf::fight
