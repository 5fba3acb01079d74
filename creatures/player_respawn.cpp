/*
 * Checks the player's health each frame and runs a cycle of two phases, with the player's alive
 * flag as the phase. Death is therefore stamped once, and the delay counts from that frame.
 */
#include "creatures/player_respawn.h"

#include "creatures/enemy.h"
#include "exploration/locomotion_player.h"
#include "wf/core/engine.h"
#include "wf/core/log.h"
#include "wf/core/object.h"

namespace game {

void PlayerRespawn::describe(wf::TypeBuilder<PlayerRespawn>& t) {
  t.field("spawnPoint", &PlayerRespawn::spawnPoint);
  t.field("respawnDelay", &PlayerRespawn::respawnDelay);
  t.field("maxHealth", &PlayerRespawn::maxHealth);
}
WF_REGISTER_COMPONENT(PlayerRespawn);

void PlayerRespawn::on_start() {
  player = get_component<LocomotionPlayer>();
}

void PlayerRespawn::on_update() {
  if (!player) return;
  const double now = wf::engine().time().since_start();
  if (player->alive && player->health <= 0) {
    player->alive = false;
    diedAt = now;
    wf::log::info("player down");
  } else if (!player->alive && now - diedAt >= respawnDelay) {
    respawn();
  }
}

void PlayerRespawn::respawn() {
  if (spawnPoint) {
    transform().set_position(spawnPoint->transform().position());
    transform().set_rotation(spawnPoint->transform().rotation());
  }
  // Health must be restored along with alive, or the next update would count a new death. The
  // creatures are told last, when the player already stands.
  player->health = maxHealth;
  player->alive = true;
  for (Enemy* enemy : wf::engine().find_components<Enemy>()) enemy->player_respawned();
  wf::log::info("player respawned");
}

}  // namespace game
