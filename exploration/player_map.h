#pragma once
// The mini-map: places the player's marker and the quest target's marker
// over the map image, one canvas unit per world unit from the anchor point
// (which stands for the world origin). The quest marker shows only while
// there is an active quest target.

#include "wf/core/component.h"
#include "wf/core/reflect.h"
#include "wf/ui/canvas.h"

namespace game {

class PlayerMap : public wf::Component {
 public:
  WF_COMPONENT_TYPE(PlayerMap)

  wf::Ref<wf::ui::Image> PlayerSprite;
  wf::Ref<wf::ui::Image> QuestTargetSprite;
  wf::ObjectRef questTarget;
  float PlayerX = 0;
  float PlayerY = 0;

  void on_start() override;
  void on_update() override;

 private:
  static void place(const wf::ui::Image& marker, float x, float y);
  void show_quest_marker(bool on);

  wf::ObjectRef Player;
};

}  // namespace game
