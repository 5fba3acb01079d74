/*
 * Drains the player's health for as long as it overlaps the trigger, ignoring other visitors and a
 * player that is already dead.
 */
#include "exploration/damage_zone.h"

#include "exploration/locomotion_player.h"
#include "exploration/player_death.h"
#include "wf/core/engine.h"
#include "wf/core/object.h"
#include "wf/physics/collider.h"

namespace game {

void DamageZone::describe(wf::TypeBuilder<DamageZone>& t) {
  t.field("damagePerSecond", &DamageZone::damagePerSecond);
  t.field("deathMessage", &DamageZone::deathMessage);
}
WF_REGISTER_COMPONENT(DamageZone);

void DamageZone::on_trigger_stay(wf::physics::Collider& other) {
  wf::Object& visitor = other.owner_object();
  if (!visitor.compare_tag("Player")) return;
  auto* player = visitor.get_component<LocomotionPlayer>();
  if (player == nullptr || !player->alive) return;
  // Scaling by the elapsed time makes the loss a rate: 40 per second over 0.02 s takes 0.8.
  harm_player(*player, damagePerSecond * wf::engine().time().delta(), deathMessage);
}

}  // namespace game
