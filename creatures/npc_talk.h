#pragma once
// What starts a villager's talk: the player pressing E within `reach` units
// of it puts the villager's NPC into its talking state.

#include "wf/core/component.h"
#include "wf/core/reflect.h"

namespace game {

class NPC;

class NpcTalk : public wf::Component {
 public:
  WF_COMPONENT_TYPE(NpcTalk)

  float reach = 3;  // units from the villager

  void on_start() override;
  void on_update() override;

 private:
  wf::Ref<NPC> npc;
  wf::ObjectRef player;
};

}  // namespace game
