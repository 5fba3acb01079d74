/*
 * Fills an image by the player's current health divided by the health captured at start.
 */
#include "exploration/health_bar.h"

#include "exploration/locomotion_player.h"
#include "wf/core/engine.h"
#include "wf/core/math.h"
#include "wf/core/object.h"

namespace game {

void HealthBar::describe(wf::TypeBuilder<HealthBar>& t) {
  t.field("fill", &HealthBar::fill);
}
WF_REGISTER_COMPONENT(HealthBar);

void HealthBar::on_start() {
  player_ = wf::engine().find_with_tag("Player");
  if (!player_) return;
  // The health the player starts with is its full health.
  if (const auto* locomotion = player_->get_component<LocomotionPlayer>())
    full_ = locomotion->health;
}

void HealthBar::on_update() {
  // A full health of zero or less cannot be divided by, so the bar is then left alone. With 100 at
  // start, a health of 40 gives 0.4.
  if (!player_ || !fill || full_ <= 0) return;
  const auto* locomotion = player_->get_component<LocomotionPlayer>();
  if (locomotion != nullptr) fill->fillAmount = wf::clamp01(locomotion->health / full_);
}

}  // namespace game
