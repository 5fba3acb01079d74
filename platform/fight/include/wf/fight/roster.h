#pragma once
// The fighter and stage entries of the framework's lists, as scene objects
// (usually children of the fight manager's object).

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
  Asset<Picture> portrait;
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

class StageInfo : public Component {
 public:
  WF_COMPONENT_TYPE(StageInfo)
  std::string stageName = "Stage";
  Asset<Picture> preview;
  Asset<Picture> backdrop;
  // The stage in the fight, from the back: the far layer (sky and distance)
  // and the near one, both from the top of the view down to the ground
  // line, then the ground under the fighters. A stage without them shows
  // its sky colour and backdrop over a plain ground.
  Asset<Picture> farLayer;
  Asset<Picture> nearLayer;
  Asset<Picture> groundPicture;
  Color skyColor{0.45f, 0.65f, 0.9f, 1};
  Color groundColor{0.35f, 0.28f, 0.2f, 1};
  float width = 1800;  // stage units; the view shows 1280 of them
  ClipName music;
};

}  // namespace wf::fight
