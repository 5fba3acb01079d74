/*
 * Fills a fighter's stats panel from its properties. updatestats sets the lock, price and stat
 * bars and copies the experience into curXp; UpdateXp then turns curXp into a level and band
 * through experience_band and redraws the slider and labels. Unset widget references are skipped,
 * so a panel may carry only some of them.
 */
#include "campaign/player_stats_display.h"

#include <algorithm>
#include <limits>
#include <string>

#include "campaign/show.h"
#include "wf/core/object.h"

namespace game {

void PlayerStatsDisplay::describe(wf::TypeBuilder<PlayerStatsDisplay>& t) {
  t.field("xlock", &PlayerStatsDisplay::xlock);
  t.field("xpBox", &PlayerStatsDisplay::xpBox);
  t.field("player2", &PlayerStatsDisplay::player2);
  t.field("price", &PlayerStatsDisplay::price);
  t.field("xpSlider", &PlayerStatsDisplay::xpSlider);
  t.field("health", &PlayerStatsDisplay::health);
  t.field("stamina", &PlayerStatsDisplay::stamina);
  t.field("power", &PlayerStatsDisplay::power);
  t.field("xpLevel", &PlayerStatsDisplay::xpLevel);
  t.field("xpValue", &PlayerStatsDisplay::xpValue);
  t.field("unknown", &PlayerStatsDisplay::unknown);
  t.field("curXp", &PlayerStatsDisplay::curXp);
  t.field("maxXp", &PlayerStatsDisplay::maxXp);
  t.field("minXp", &PlayerStatsDisplay::minXp);
  t.field("level", &PlayerStatsDisplay::level);
  t.method("UpdateXp", &PlayerStatsDisplay::UpdateXp);
}
WF_REGISTER_COMPONENT(PlayerStatsDisplay);

ExperienceBand experience_band(int xp) {
  struct Fixed {
    int upper;
    int level;
    int lower;
  };
  static constexpr Fixed kFixed[] = {
      {100, 0, 0}, {500, 1, 100}, {2500, 2, 500}, {5000, 3, 2500}, {10000, 4, 5000}};
  for (const Fixed& band : kFixed) {
    // The bounds ascend, so the first one above xp decides: 100 is not below 100 and lands in
    // level 1.
    if (xp < band.upper) return {band.level, band.lower, band.upper};
  }
  // From 10000 on, a level every 7500 points; the last band ends at the
  // largest int, where experience stops growing.
  const int level = 5 + (xp - 10000) / 7500;
  // Computed in long long because the top band's bound exceeds int before the clamp. For xp 18000
  // the level is 6 and the band 17500 to 25000.
  const long long upper = 7500LL * level - 20000;
  return {level, static_cast<int>(upper - 7500),
          static_cast<int>(std::min<long long>(upper, std::numeric_limits<int>::max()))};
}

void PlayerStatsDisplay::updatestats(const CharacterProperties& cp) {
  show(unknown, false);
  // Player 2's panel never shows the lock, even for a fighter still locked.
  const bool owned_view = player2 || !cp.Locked;
  show(xlock, !owned_view);
  show(xpBox, owned_view);
  if (price) price->text = std::to_string(cp.Price);
  curXp = cp.xp;
  UpdateXp();
  if (health) health->set_value(static_cast<float>(cp.health));
  if (power) power->set_value(static_cast<float>(cp.power));
  if (stamina) stamina->set_value(static_cast<float>(cp.stamina));
}

void PlayerStatsDisplay::UpdateXp() {
  level = 0;
  // Negative experience shows level 0 and keeps the previous band.
  if (curXp >= 0) {
    const ExperienceBand band = experience_band(curXp);
    level = band.level;
    minXp = band.lower;
    maxXp = band.upper;
  }
  if (xpSlider) {
    xpSlider->minValue = static_cast<float>(minXp);
    xpSlider->maxValue = static_cast<float>(maxXp);
    xpSlider->set_value(static_cast<float>(curXp));
  }
  if (xpValue) {
    // Progress counts from the band's start: 3000 points read "XP 500/2500" at level 3.
    xpValue->text = "XP " + std::to_string(curXp - minXp) + "/" + std::to_string(maxXp - minXp);
  }
  if (xpLevel) xpLevel->text = "Lv " + std::to_string(level);
}

}  // namespace game
