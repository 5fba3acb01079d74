/*
 * Shows the last fight's winner and offers the ways on from there, each of which asks the fight
 * manager for the next screen. Without a manager they do nothing.
 */
#include "wf/fight/versus_after_fight_screen.h"

#include "wf/fight/fight_manager.h"

namespace wf::fight {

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
  ui::Label* label = winnerLabel.get();
  // Without a manager or a label, the text stays as it was.
  if (m == nullptr || label == nullptr) return;
  label->text = m->winner_banner(m->last_fight().winner);
}

void VersusAfterFightScreen::Rematch() {
  // No fighter or stage is reassigned here, unlike in ChangeFighters.
  if (FightManager* m = manager()) m->ShowBattleLoading();
}

void VersusAfterFightScreen::ChangeFighters() {
  FightManager* m = manager();
  if (m == nullptr) return;
  // Both fighters are cleared before the selection screen is requested, so the old pair is
  // unassigned by then.
  m->AssignFighter(1, nullptr);
  m->AssignFighter(2, nullptr);
  m->ShowCharacterSelection();
}

void VersusAfterFightScreen::MainMenu() {
  if (FightManager* m = manager()) m->ShowMainMenu();
}

}  // namespace wf::fight
