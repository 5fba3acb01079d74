#pragma once
// The death rule of the world: once the player's `health` is at or below 0
// its `alive` flag clears, the player's controls stop and it falls over;
// `respawnDelay` seconds later it stands up again where it started, with
// the health it started with. Checked every physics step.

#include "exploration/locomotion_player.h"
#include "wf/core/component.h"
#include "wf/core/math.h"
#include "wf/core/reflect.h"

namespace game {

class PlayerDeath : public wf::Component {
 public:
  WF_COMPONENT_TYPE(PlayerDeath)

  float respawnDelay = 3;

  void on_start() override;
  void on_physics_step() override;

  float full_health() const { return fullHealth; }
  bool down() const { return down_; }

 private:
  wf::Routine FallAndStandUp();

  wf::Ref<LocomotionPlayer> player_;
  wf::vec3 startPosition{0, 0, 0};
  wf::quat startRotation{1, 0, 0, 0};
  float fullHealth = 100;
  bool down_ = false;
};

}  // namespace game
