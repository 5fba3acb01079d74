#pragma once
// One fighter of the framework's roster, as a scene object (usually a child
// of the fight manager's object): its name, look, sounds and fighting stats.

#include <string>

#include "wf/core/component.h"
#include "wf/core/math.h"
#include "wf/core/reflect.h"
#include "wf/fight/audio.h"
#include "wf/fight/duel.h"
#include "wf/ui/canvas.h"

namespace wf::fight {

class FighterInfo : public Component {
 public:
  WF_COMPONENT_TYPE(FighterInfo)
  std::string fighterName = "Fighter";
  Asset<ui::Picture> portrait;
  // The game's object for this fighter (its own components ride on it).
  ObjectRef characterTemplate;
  float speed = 240;
  float reach = 110;
  float damage = 6;
  Color color{0.75f, 0.2f, 0.2f, 1};
  Color skinColor{0.95f, 0.78f, 0.62f, 1};
  // The registered puppet build it is drawn with in a fight, e.g. "wolf";
  // none draws it as plain blocks in the colours above.
  std::string puppet;
  ClipName selectionSound;
  // Locked in the framework's own modes until won in its story mode.
  bool startsLocked = false;

  FighterStats stats() const { return {speed, reach, damage}; }
};

}  // namespace wf::fight
