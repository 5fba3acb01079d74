/*
 * Reaches the fight framework for the campaign screens, and adds a rematch and a lookup of a
 * fighter's campaign properties.
 */
#include "campaign/fight_access.h"

#include <cassert>

#include "campaign/character_properties.h"
#include "wf/core/object.h"

namespace game {

// Code that can run without a manager must test FightManager::instance() itself, as
// FreeCoinsOffer::wanted does.
wf::fight::FightManager& fight_framework() {
  wf::fight::FightManager* manager = wf::fight::FightManager::instance();
  assert(manager != nullptr && "campaign screens run inside the fight framework");
  return *manager;
}

void replay_last_pairing() {
  wf::fight::FightManager& fight = fight_framework();
  fight.AssignFighter(1, fight.player1.get());
  fight.AssignFighter(2, fight.player2.get());
  fight.ShowBattleLoading(0.5f);
}

CharacterProperties* properties_of(const wf::fight::FighterInfo* entry) {
  if (entry == nullptr || !entry->characterTemplate) return nullptr;
  return entry->characterTemplate->get_component<CharacterProperties>();
}

}  // namespace game
