#pragma once
// One stage of the framework's list, as a scene object (usually a child of
// the fight manager's object): its name, pictures, colours, width and music.

#include <string>

#include "wf/core/component.h"
#include "wf/core/math.h"
#include "wf/core/reflect.h"
#include "wf/fight/audio.h"
#include "wf/ui/canvas.h"

namespace wf::fight {

class StageInfo : public Component {
 public:
  WF_COMPONENT_TYPE(StageInfo)
  std::string stageName = "Stage";
  Asset<ui::Picture> preview;
  Asset<ui::Picture> backdrop;
  // The stage in the fight, from the back: the far layer (sky and distance)
  // and the near one, both from the top of the view down to the ground
  // line, then the ground under the fighters. A stage without them shows
  // its sky colour and backdrop over a plain ground.
  Asset<ui::Picture> farLayer;
  Asset<ui::Picture> nearLayer;
  Asset<ui::Picture> groundPicture;
  Color skyColor{0.45f, 0.65f, 0.9f, 1};
  Color groundColor{0.35f, 0.28f, 0.2f, 1};
  float width = 1800;  // stage units; the view shows 1280 of them
  ClipName music;
};

}  // namespace wf::fight
