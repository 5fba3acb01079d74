/*
 * Describes two component types, one for a fighter and one for a stage, by pairing string names
 * with data members on a TypeBuilder, then registers both.
 */
#include "wf/fight/roster.h"

namespace wf::fight {

// The strings are separate from the member names, so renaming a member in C++ leaves the described
// name as it was.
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
  // Read when a story fight ends: beating a fighter with this flag set unlocks it.
  t.field("startsLocked", &FighterInfo::startsLocked);
}
WF_REGISTER_COMPONENT(FighterInfo);

void StageInfo::describe(TypeBuilder<StageInfo>& t) {
  t.field("stageName", &StageInfo::stageName);
  t.field("preview", &StageInfo::preview);
  t.field("backdrop", &StageInfo::backdrop);
  t.field("farLayer", &StageInfo::farLayer);
  t.field("nearLayer", &StageInfo::nearLayer);
  t.field("groundPicture", &StageInfo::groundPicture);
  t.field("skyColor", &StageInfo::skyColor);
  t.field("groundColor", &StageInfo::groundColor);
  t.field("width", &StageInfo::width);
  t.field("music", &StageInfo::music);
}
WF_REGISTER_COMPONENT(StageInfo);

}  // namespace wf::fight
