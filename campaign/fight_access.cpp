#include "campaign/fight_access.h"

#include <cassert>

#include "campaign/character_properties.h"
#include "wf/core/object.h"

namespace game {

wf::fight::FightManager& fight_framework() {
  wf::fight::FightManager* manager = wf::fight::FightManager::instance();
  assert(manager != nullptr && "campaign screens run inside the fight framework");
  return *manager;
}

CharacterProperties* properties_of(const wf::fight::FighterInfo* entry) {
  if (entry == nullptr || !entry->characterTemplate) return nullptr;
  return entry->characterTemplate->get_component<CharacterProperties>();
}

}  // namespace game
