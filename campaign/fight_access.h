#pragma once
// The game's way to the fight framework: its one manager, whose operations
// carry the role names the campaign screens use (ShowMainMenu, AssignFighter,
// RoundTimeLeft, DelayAction, ...). Scene data must provide the manager; the
// campaign screens live inside it.

#include "wf/fight/fight_manager.h"

namespace game {

// The framework's manager. Campaign screens exist only while it does.
wf::fight::FightManager& fight_framework();

// The same fighters on the same stage again, through battle loading (the
// restart buttons of the results and game-over screens).
void replay_last_pairing();

// The template object's properties of fighter-list entry `entry`, or null.
class CharacterProperties;
CharacterProperties* properties_of(const wf::fight::FighterInfo* entry);

}  // namespace game
