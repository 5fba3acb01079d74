/*
 * Copies world positions onto the map's markers every frame. The player is looked up once, by tag,
 * at start; each update then takes world x and z as marker x and y, ignoring height, and decides
 * afresh whether the quest marker shows.
 */
#include "exploration/player_map.h"

#include "wf/core/engine.h"
#include "wf/core/object.h"

namespace game {

void PlayerMap::describe(wf::TypeBuilder<PlayerMap>& t) {
  t.field("PlayerSprite", &PlayerMap::PlayerSprite);
  t.field("QuestTargetSprite", &PlayerMap::QuestTargetSprite);
  t.field("questTarget", &PlayerMap::questTarget);
  t.field("PlayerX", &PlayerMap::PlayerX);
  t.field("PlayerY", &PlayerMap::PlayerY);
}
WF_REGISTER_COMPONENT(PlayerMap);

void PlayerMap::on_start() {
  Player = wf::engine().find_with_tag("Player");
  // Hidden here because on_update returns early in a scene without a player and would leave the
  // marker as it was.
  show_quest_marker(false);
}

void PlayerMap::on_update() {
  if (!Player) return;  // no player in this scene
  const wf::vec3 at = Player->transform().position();
  PlayerX = at.x;
  PlayerY = at.z;
  if (PlayerSprite) place(*PlayerSprite, PlayerX, PlayerY);
  if (!questTarget) {
    show_quest_marker(false);
    return;
  }
  show_quest_marker(true);
  const wf::vec3 target = questTarget->transform().position();
  if (QuestTargetSprite) place(*QuestTargetSprite, target.x, target.z);
  // A target that exists but is inactive still gets its marker placed, then hidden again within
  // the same update.
  if (!questTarget->active_in_hierarchy()) show_quest_marker(false);
}

void PlayerMap::place(const wf::ui::Image& marker, float x, float y) {
  // A target at world (12, 3, -7) arrives here as (12, -7).
  if (auto* rect = marker.object().get_component<wf::ui::UiRect>()) rect->anchoredPosition = {x, y};
}

void PlayerMap::show_quest_marker(bool on) {
  if (QuestTargetSprite) QuestTargetSprite->object().set_active(on);
}

}  // namespace game
