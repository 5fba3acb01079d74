/*
 * Flies a coin in a straight line to the player and banks its value on contact. The start hook
 * stores the player and the start time; each update then waits, steps closer or calls the
 * collecting step, which saves the coins before it destroys the object.
 */
#include "exploration/coin_pickup.h"

#include "shell/pref_keys.h"
#include "wf/audio/audio_system.h"
#include "wf/core/engine.h"
#include "wf/core/object.h"

namespace game {

namespace {
constexpr float kReach = 0.6f;
constexpr float kChestHeight = 1.0f;  // aims at the player's middle, not its feet
}  // namespace

void CoinPickup::describe(wf::TypeBuilder<CoinPickup>& t) {
  t.field("value", &CoinPickup::value);
  t.field("restSeconds", &CoinPickup::restSeconds);
  t.field("flySpeed", &CoinPickup::flySpeed);
  t.field("pickupSound", &CoinPickup::pickupSound);
}
WF_REGISTER_COMPONENT(CoinPickup);

void CoinPickup::on_start() {
  player_ = wf::engine().find_with_tag("Player");
  started_ = wf::engine().time().since_start();
}

void CoinPickup::on_update() {
  wf::Engine& engine = wf::engine();
  if (!player_ || engine.time().since_start() - started_ < restSeconds) return;
  const wf::vec3 goal = player_->transform().position() + wf::kUp * kChestHeight;
  const wf::vec3 at = transform().position();
  const wf::vec3 gap = goal - at;
  const float step = flySpeed * engine.time().delta();
  // The reach grows to the frame's step, so a long frame cannot carry the coin past the goal: at
  // speed 9 a 0.1 s frame steps 0.9, which replaces 0.6. It also keeps a zero gap away from the
  // normalize below.
  if (glm::length(gap) <= std::max(kReach, step)) {
    collect();
    return;
  }
  transform().set_position(at + glm::normalize(gap) * step);
}

void CoinPickup::collect() {
  wf::Engine& engine = wf::engine();
  wf::PrefStore& prefs = engine.prefs();
  prefs.add_int(keys::kCoins, keys::kDefaultCoins, value);
  prefs.save();
  if (!pickupSound.empty()) {
    engine.system<wf::audio::AudioSystem>().play_sound(pickupSound.name);
  }
  engine.destroy(object());
  set_enabled(false);  // collected once, even if the frame goes on
}

}  // namespace game
