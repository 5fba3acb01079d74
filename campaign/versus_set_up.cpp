/*
 * Writes the versus settings into shared state, the same fields and fight manager each time, so a
 * call replaces what stood there.
 */
#include "campaign/versus_set_up.h"

#include "campaign/custom_level_selection.h"
#include "campaign/fight_access.h"
#include "campaign/level_manager.h"

namespace game {

void set_up_versus() {
  customLevelSelection::mode = 2;
  LevelManager::LevelReward = 200;
  wf::fight::FightManager& fight = fight_framework();
  fight.roundTime = 60;
  fight.rounds = 3;
  fight.SetComputerProfile(std::nullopt);  // the Options difficulty outside the campaign
}

}  // namespace game
