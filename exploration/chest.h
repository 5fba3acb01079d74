#pragma once
// A treasure chest: E within 2 units opens it and, the first time only,
// scatters 1 to 9 copies of `loot` around it; it closes by itself once the
// player is more than 3 units away. Its clip player holds "chestIdle",
// "chestOpen" and "chestClose".

#include "wf/animation/clip_player.h"
#include "wf/core/component.h"
#include "wf/core/math.h"
#include "wf/core/reflect.h"

namespace game {

class Chest : public wf::Component {
 public:
  WF_COMPONENT_TYPE(Chest)

  wf::ObjectRef loot;  // the template copied for each piece of loot

  void on_start() override;
  void on_update() override;
  void Spawning();

  bool opened() const { return chestOpened; }
  // Whether E pressed by a player standing at `at` would open it now.
  bool opens_from(wf::vec3 at) const;
  bool emptied() const { return empty; }
  int spawned() const { return goldCount; }

 private:
  wf::Ref<wf::animation::ClipPlayer> clips_;
  wf::ObjectRef objPlayer;
  bool chestOpened = false;
  bool empty = false;
  int goldCount = 0;
};

}  // namespace game
