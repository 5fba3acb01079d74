/*
 * Offers a way back to the menu, a repeat of the battle or the next step, which can also follow by
 * itself after a delay. Continue picks that step from the game mode and the story progress.
 */
#include "wf/fight/story_screen.h"

#include "later_if_shown.h"
#include "wf/fight/fight_manager.h"

namespace wf::fight {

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
  if (FightManager* m = manager()) m->ShowBattleLoading();
}

void StoryScreen::Continue() {
  FightManager* m = manager();
  if (m == nullptr) return;
  if (m->gameMode != GameMode::story) {
    m->ShowStageSelection();
    return;
  }
  // One fighter on the list is the player's own: with 4 fighters there are 3 opponents, and a
  // progress of 3 leads to the credits.
  const auto opponents = static_cast<int>(m->SelectableFighters(GameMode::story).size()) - 1;
  if (m->storyProgress >= opponents) {
    m->ShowCredits();
    return;
  }
  // Opponent and stage are cleared so the last fight's choices do not carry over.
  m->AssignFighter(2, nullptr);
  m->AssignStage(nullptr);
  m->BeginCampaignFight();
}

}  // namespace wf::fight
