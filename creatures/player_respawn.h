#pragma once
// The player's death rule, on the player: once `health` is at or below 0 the
// player is no longer `alive` (creatures then feed); `respawnDelay` seconds
// later it stands again at `spawnPoint` with `maxHealth`, and the creatures
// that were feeding on it go back to their patrol.

#include "wf/core/component.h"
#include "wf/core/reflect.h"

namespace game {

class LocomotionPlayer;

class PlayerRespawn : public wf::Component {
 public:
  WF_COMPONENT_TYPE(PlayerRespawn)

  wf::ObjectRef spawnPoint;  // empty: where the player fell
  float respawnDelay = 5;    // seconds
  float maxHealth = 100;

  void on_start() override;
  void on_update() override;

 private:
  void respawn();

  wf::Ref<LocomotionPlayer> player;
  double diedAt = 0;
};

}  // namespace game
