#pragma once
// The death rule of the world: once the player's `health` is at or below 0
// it falls off any horse it rides, its `alive` flag clears, the player's
// controls stop, it falls over and a short message says what felled it;
// `respawnDelay` seconds later it stands up again where it started, with
// the health it started with. Checked every physics step.

#include <string>
#include <string_view>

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

  // What last lowered the player's health ("Burned in the fire"): the
  // message shown if it falls.
  void harmed_by(std::string_view cause);
  static constexpr std::string_view kUnknownCause = "You died";

 private:
  wf::Routine FallAndStandUp();

  wf::Ref<LocomotionPlayer> player_;
  wf::vec3 startPosition{0, 0, 0};
  wf::quat startRotation{1, 0, 0, 0};
  float fullHealth = 100;
  bool down_ = false;
  std::string cause_;
};

// Lowers the player's health by `amount`, noting `cause` for the message
// of a fall.
void harm_player(LocomotionPlayer& player, float amount, std::string_view cause);

}  // namespace game
