/*
 * Holds the menu and result screens and links them: each screen turns a button, a confirm or a
 * timeout into a request to the fight manager, which changes the screen. describe() registers the
 * action names, on_shown() runs the base and standard steps before the screen's own, and the
 * actions do nothing when there is no manager. The intro and the story screen can also move on by
 * themselves through later_if_shown().
 */
#include "wf/fight/menu_screens.h"

#include "wf/fight/fight_manager.h"

namespace wf::fight {

namespace {
// Runs `step` on `screen` after `seconds`, if it is still shown by then.
template <typename S>
void later_if_shown(S& screen, float seconds, void (S::*step)()) {
  FightManager* manager = FightManager::instance();
  if (manager == nullptr) return;
  // A Ref is captured rather than the screen's address, since the screen may be gone when the
  // action runs; get() is tested for null before use.
  const Ref<S> self(&screen);
  manager->DelayAction(
      [self, step] {
        // closing() covers a screen that still exists but is on its way out, such as an intro
        // already skipped.
        if (S* s = self.get(); s != nullptr && !s->closing()) (s->*step)();
      },
      seconds);
}
}  // namespace

// --- Main menu ----------------------------------------------------------------

void MainMenuScreen::describe(TypeBuilder<MainMenuScreen>& t) {
  t.inherit<Screen>();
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

// --- Versus menu ----------------------------------------------------------------

void VersusMenuScreen::describe(TypeBuilder<VersusMenuScreen>& t) {
  t.inherit<Screen>();
  t.method("PlayerVersusComputer", &VersusMenuScreen::PlayerVersusComputer);
  t.method("Back", &VersusMenuScreen::Back);
}
WF_REGISTER_COMPONENT(VersusMenuScreen);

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

// --- Intro and credits -------------------------------------------------------------

void IntroScreen::describe(TypeBuilder<IntroScreen>& t) {
  t.inherit<Screen>();
  t.field("duration", &IntroScreen::duration);
  t.method("Skip", &IntroScreen::Skip);
}
WF_REGISTER_COMPONENT(IntroScreen);

void IntroScreen::on_shown() {
  Screen::on_shown();
  run_standard_shown_steps();
  // Nothing here cancels this timer when the player confirms first; the checks made when it fires
  // turn it into nothing.
  later_if_shown(*this, duration, &IntroScreen::Skip);
}
void IntroScreen::on_confirm() {
  Skip();
}
void IntroScreen::Skip() {
  // Guards the direct path from on_confirm() too, so repeated confirms don't ask for the menu
  // again while the screen closes.
  if (FightManager* m = manager(); m != nullptr && !closing()) m->ShowMainMenu();
}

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

// --- Pause ---------------------------------------------------------------------------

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

// --- Story screens ---------------------------------------------------------------------

void StoryScreen::describe(TypeBuilder<StoryScreen>& t) {
  t.inherit<Screen>();
  t.field("delayBeforeLoadingNextScreen", &StoryScreen::delayBeforeLoadingNextScreen);
  t.field("continueAutomatically", &StoryScreen::continueAutomatically);
  t.method("GoToMainMenu", &StoryScreen::GoToMainMenu);
  t.method("RepeatBattle", &StoryScreen::RepeatBattle);
  t.method("Continue", &StoryScreen::Continue);
}
WF_REGISTER_COMPONENT(StoryScreen);

void StoryScreen::on_shown() {
  Screen::on_shown();
  run_standard_shown_steps();
  if (continueAutomatically)
    later_if_shown(*this, delayBeforeLoadingNextScreen, &StoryScreen::Continue);
}

void StoryScreen::GoToMainMenu() {
  if (FightManager* m = manager()) m->ShowMainMenu();
}

void StoryScreen::RepeatBattle() {
  // Goes to the loading screen without touching the fighters, the stage or storyProgress.
  if (FightManager* m = manager()) m->ShowBattleLoading();
}

// Outside story mode this leads to stage selection. In story mode it either shows the credits or
// sets up the next fight, depending on storyProgress.
void StoryScreen::Continue() {
  FightManager* m = manager();
  if (m == nullptr) return;
  if (m->gameMode != GameMode::story) {
    m->ShowStageSelection();
    return;
  }
  // With 8 story fighters opponents is 7, so progress 0 to 6 starts another fight and 7 shows the
  // credits. The cast comes before the subtraction because size() is unsigned and an empty list
  // would wrap; as int it gives -1, and progress 0 then leads to the credits.
  const auto opponents = static_cast<int>(m->SelectableFighters(GameMode::story).size()) - 1;
  if (m->storyProgress >= opponents) {
    m->ShowCredits();
    return;
  }
  // Fighter 2 and the stage are set to null before BeginCampaignFight(), so the last battle's
  // choices are not passed on; fighter 1 is left as it is.
  m->AssignFighter(2, nullptr);
  m->AssignStage(nullptr);
  m->BeginCampaignFight();
}

// --- Versus after the fight ----------------------------------------------------------

void VersusAfterFightScreen::describe(TypeBuilder<VersusAfterFightScreen>& t) {
  t.inherit<Screen>();
  t.field("winnerLabel", &VersusAfterFightScreen::winnerLabel);
  t.method("Rematch", &VersusAfterFightScreen::Rematch);
  t.method("ChangeFighters", &VersusAfterFightScreen::ChangeFighters);
  t.method("MainMenu", &VersusAfterFightScreen::MainMenu);
}
WF_REGISTER_COMPONENT(VersusAfterFightScreen);

void VersusAfterFightScreen::on_shown() {
  Screen::on_shown();
  run_standard_shown_steps();
  const FightManager* m = manager();
  // winnerLabel may be unset; the text is then left out while the screen still shows.
  Label* label = winnerLabel.get();
  if (m == nullptr || label == nullptr) return;
  // A null entry is read as no winner, which gives the text Draw.
  const FighterInfo* winner = m->player_entry(m->last_fight().winner);
  label->text = winner != nullptr ? winner->fighterName + " wins" : "Draw";
}

void VersusAfterFightScreen::Rematch() {
  if (FightManager* m = manager()) m->ShowBattleLoading();
}

void VersusAfterFightScreen::ChangeFighters() {
  FightManager* m = manager();
  if (m == nullptr) return;
  // Both picks are set to null, unlike in Rematch(), which goes to loading without changing the
  // fighters.
  m->AssignFighter(1, nullptr);
  m->AssignFighter(2, nullptr);
  m->ShowCharacterSelection();
}

void VersusAfterFightScreen::MainMenu() {
  if (FightManager* m = manager()) m->ShowMainMenu();
}

}  // namespace wf::fight
