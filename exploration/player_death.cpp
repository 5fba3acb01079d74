/*
 * Carries a death from the fatal step to the respawn in a single routine that spans many frames.
 * on_start saves the pose and health to return to, and on_physics_step starts the routine once
 * health runs out. While down_ is set, no second fall can start. Damage reported through
 * harm_player leaves a cause behind, which the next fall shows and then clears.
 */
#include "exploration/player_death.h"

#include "wf/animation/state_machine.h"
#include "wf/core/engine.h"
#include "wf/core/object.h"
#include "wf/physics/character_controller.h"
#include "wf/ui/transient_message.h"

namespace game {

namespace {
constexpr float kFallSeconds = 0.6f;
}

void PlayerDeath::describe(wf::TypeBuilder<PlayerDeath>& t) {
  t.field("respawnDelay", &PlayerDeath::respawnDelay);
}
WF_REGISTER_COMPONENT(PlayerDeath);

void PlayerDeath::on_start() {
  player_ = get_component<LocomotionPlayer>();
  startPosition = transform().position();
  startRotation = transform().rotation();
  if (player_) fullHealth = player_->health;
}

// Only lowers the number, which may go below 0; the fall itself waits for the next physics step. A
// player without PlayerDeath still loses health.
void harm_player(LocomotionPlayer& player, float amount, std::string_view cause) {
  player.health -= amount;
  if (auto* death = player.get_component<PlayerDeath>()) death->harmed_by(cause);
}

void PlayerDeath::harmed_by(std::string_view cause) {
  if (cause_ != cause) cause_ = cause;  // a burn felt every step keeps its text
}

void PlayerDeath::on_physics_step() {
  if (!player_ || down_ || player_->health > 0) return;
  start_routine(FallAndStandUp());
}

wf::Routine PlayerDeath::FallAndStandUp() {
  down_ = true;
  player_->fall_off_horse();
  player_->alive = false;
  player_->set_enabled(false);
  // Gone a little before the player stands again.
  wf::engine().system<wf::ui::TransientMessages>().show(
      cause_.empty() ? std::string(kUnknownCause) : cause_, wf::ui::MessagePosition::top,
      wf::ui::MessageDuration::three_seconds);
  // Emptied once shown, so that this cause is not carried into the next fall.
  cause_.clear();
  // The animation holds still while the body lies on the ground.
  auto* animator = get_component<wf::animation::AnimationStateMachine>();
  if (animator != nullptr) animator->speed = 0;
  const wf::quat standing = transform().rotation();
  // Multiplying on the right tips the body about its own right axis, so it falls the same way
  // whatever its heading.
  const wf::quat lying = standing * wf::angle_axis_degrees(-90, wf::kRight);
  const double fall_start = wf::engine().time().since_start();
  // Progress comes from the clock, not from counting frames: 0.3 s into the 0.6 s fall, t is 0.5.
  // The loop ends without drawing t = 1, so the exact lying pose is set after it.
  for (float t = 0; t < 1;
       t = static_cast<float>((wf::engine().time().since_start() - fall_start) / kFallSeconds)) {
    transform().set_rotation(glm::slerp(standing, lying, t));
    co_await wf::next_frame();
  }
  transform().set_rotation(lying);
  co_await wf::wait_seconds(respawnDelay);

  transform().set_position(startPosition);
  transform().set_rotation(startRotation);
  // TurnOffCollider switches off the capsule and canRotate together. Both are restored here in
  // case the fall came before TurnOnCollider.
  if (auto* capsule = get_component<wf::physics::CharacterController>()) capsule->set_enabled(true);
  if (animator != nullptr) animator->speed = 1;
  if (player_) {
    player_->health = fullHealth;
    player_->alive = true;
    player_->canRotate = true;
    player_->set_enabled(true);
  }
  down_ = false;
}

}  // namespace game
