/*
 * Registers a component that holds one fighter's entry as fields, each bound here to a string
 * name. FightScreen reads the name and selection sound from such entries to label the players and
 * announce the winner.
 */
#include "wf/fight/fighter_info.h"

namespace wf::fight {

void FighterInfo::describe(TypeBuilder<FighterInfo>& t) {
  t.field("fighterName", &FighterInfo::fighterName);
  t.field("portrait", &FighterInfo::portrait);
  t.field("characterTemplate", &FighterInfo::characterTemplate);
  t.field("speed", &FighterInfo::speed);
  t.field("reach", &FighterInfo::reach);
  t.field("damage", &FighterInfo::damage);
  t.field("color", &FighterInfo::color);
  t.field("skinColor", &FighterInfo::skinColor);
  t.field("puppet", &FighterInfo::puppet);
  t.field("selectionSound", &FighterInfo::selectionSound);
  t.field("startsLocked", &FighterInfo::startsLocked);
}
WF_REGISTER_COMPONENT(FighterInfo);

}  // namespace wf::fight
