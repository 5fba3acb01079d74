/*
 * Chooses the screen after a fight from the selected mode. In mode 1, any outcome but a player 1
 * win leads to game over; other modes ignore the winner.
 */
#include "campaign/custom_after_fight.h"

#include "campaign/custom_level_selection.h"
#include "wf/fight/fight_manager.h"

namespace game {

void customAfterFight::describe(wf::TypeBuilder<customAfterFight>& t) {
  t.inherit<wf::fight::AfterFightRouting>();
}
WF_REGISTER_COMPONENT(customAfterFight);

void customAfterFight::route(wf::fight::FightManager& manager, float fade) {
  if (customLevelSelection::mode == 1) {
    if (manager.player1WonLastFight) {
      manager.ShowResults(fade);
    } else {
      manager.ShowGameOver(fade);
    }
  } else {
    manager.ShowVersusAfterFight(fade);
  }
}

}  // namespace game
