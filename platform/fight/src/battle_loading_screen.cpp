/*
 * Fills the loading screen with both fighters and the stage when it is shown, then starts the
 * fight after a delay. Everything is read from the fight manager, so fighters and stage have to be
 * assigned before the screen appears. The timed start and a direct call to StartFight go through
 * the same check.
 */
#include "wf/fight/battle_loading_screen.h"

#include "wf/fight/fight_manager.h"

namespace wf::fight {

void BattleLoadingScreen::describe(TypeBuilder<BattleLoadingScreen>& t) {
  t.inherit<Screen>();
  t.field("player1Name", &BattleLoadingScreen::player1Name);
  t.field("player2Name", &BattleLoadingScreen::player2Name);
  t.field("stageName", &BattleLoadingScreen::stageName);
  t.field("player1Portrait", &BattleLoadingScreen::player1Portrait);
  t.field("player2Portrait", &BattleLoadingScreen::player2Portrait);
  t.field("stagePreview", &BattleLoadingScreen::stagePreview);
  t.field("delayBeforeFight", &BattleLoadingScreen::delayBeforeFight);
  t.method("StartFight", &BattleLoadingScreen::StartFight);
}
WF_REGISTER_COMPONENT(BattleLoadingScreen);

namespace {
// A missing fighter leaves the label and image as they were. Without a portrait the image is
// tinted with the fighter's own colour.
void show(const FighterInfo* fighter, ui::Label* name, ui::Image* portrait) {
  if (fighter == nullptr) return;
  if (name != nullptr) name->text = fighter->fighterName;
  if (portrait != nullptr) {
    portrait->picture = fighter->portrait;
    portrait->color = fighter->portrait.empty() ? fighter->color : Color{};
  }
}
}  // namespace

void BattleLoadingScreen::on_shown() {
  Screen::on_shown();
  run_standard_shown_steps();
  FightManager* m = manager();
  if (m == nullptr) return;
  show(m->player1.get(), player1Name.get(), player1Portrait.get());
  show(m->player2.get(), player2Name.get(), player2Portrait.get());
  if (const StageInfo* stage = m->selectedStage.get()) {
    if (ui::Label* label = stageName.get()) label->text = stage->stageName;
    if (ui::Image* image = stagePreview.get()) {
      image->picture = stage->preview;
      image->color = stage->skyColor;
    }
  }
  // The action may run after this screen has gone or begun to close, so it holds a Ref and tests
  // both before it starts the fight.
  const Ref<BattleLoadingScreen> self(this);
  m->DelayAction(
      [self] {
        if (self && !self->closing()) self->StartFight();
      },
      delayBeforeFight);
}

void BattleLoadingScreen::StartFight() {
  if (FightManager* m = manager(); m != nullptr && !closing()) m->StartFight();
}

}  // namespace wf::fight
