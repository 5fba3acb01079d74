/*
 * Watches for the E key near a villager and switches its NPC to Talk; ending the talk is left to
 * the NPC itself.
 */
#include "creatures/npc_talk.h"

#include "creatures/npc.h"
#include "wf/core/engine.h"
#include "wf/core/object.h"

namespace game {

void NpcTalk::describe(wf::TypeBuilder<NpcTalk>& t) {
  t.field("reach", &NpcTalk::reach);
}
WF_REGISTER_COMPONENT(NpcTalk);

void NpcTalk::on_start() {
  npc = get_component<NPC>();
  player = wf::engine().find_with_tag("Player");
}

void NpcTalk::on_update() {
  if (!npc || !player || npc->state == NPC::State::Talk) return;
  if (!wf::engine().input().key_down(wf::Key::E)) return;
  // The limit is included: with reach 3, a player exactly 3 units away starts the talk.
  if (glm::distance(player->transform().position(), transform().position()) <= reach)
    npc->state = NPC::State::Talk;
}

}  // namespace game
