/*
 * Passes each main menu choice to the fight manager, which does the actual change of screen or
 * start of a fight. The actions are registered by name in describe() and do nothing when manager()
 * gives null.
 */
#include "wf/fight/main_menu_screen.h"

#include "wf/fight/fight_manager.h"

namespace wf::fight {

void MainMenuScreen::describe(TypeBuilder<MainMenuScreen>& t) {
  t.inherit<Screen>();
  // The quoted names are what is registered, so renaming a C++ method leaves them as they are.
  t.method("PlayStory", &MainMenuScreen::PlayStory);
  t.method("PlayVersus", &MainMenuScreen::PlayVersus);
  t.method("PlayTraining", &MainMenuScreen::PlayTraining);
  t.method("OpenOptions", &MainMenuScreen::OpenOptions);
  t.method("OpenCredits", &MainMenuScreen::OpenCredits);
}
WF_REGISTER_COMPONENT(MainMenuScreen);

void MainMenuScreen::on_shown() {
  Screen::on_shown();
  run_standard_shown_steps();
}

void MainMenuScreen::PlayStory() {
  if (FightManager* m = manager()) m->StartStoryMode();
}
void MainMenuScreen::PlayVersus() {
  if (FightManager* m = manager()) m->ShowVersusMenu();
}
void MainMenuScreen::PlayTraining() {
  if (FightManager* m = manager()) m->StartPractice();
}
void MainMenuScreen::OpenOptions() {
  if (FightManager* m = manager()) m->ShowOptions();
}
void MainMenuScreen::OpenCredits() {
  if (FightManager* m = manager()) m->ShowCredits();
}

}  // namespace wf::fight
