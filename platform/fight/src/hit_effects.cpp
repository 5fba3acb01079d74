/*
 * Shows blows on the stage with two reusable sparks, one per attacker, and a shake of the view.
 * build() must come first, since spark() and advance() skip a spark whose image or rect is
 * missing. After that spark() and shake() start timers, advance() runs them down, and
 * shake_offset() turns what is left of the shake into an offset for the caller to apply.
 */
#include "hit_effects.h"

#include <algorithm>
#include <cmath>

#include "canvas_blocks.h"

namespace wf::fight {

namespace {
constexpr float kSparkSize = 110;
constexpr float kContactHeight = 150;  // above the defender's feet
constexpr Color kHitSpark{1.0f, 0.88f, 0.35f, 1};
constexpr Color kBlockSpark{0.65f, 0.88f, 1.0f, 1};
constexpr float kShakeSwing = 90;  // radians per second of the shake's swing

float weight(Attack attack) {
  return attack == Attack::light ? 1.0f : (attack == Attack::heavy ? 1.5f : 2.0f);
}
}  // namespace

void HitEffects::build(Object& world, const SparkLooks& looks) {
  looks_ = looks;
  for (int side = 0; side < 2; ++side) {
    Object& spark = ui::make_child(world, side == 0 ? "Spark1" : "Spark2");
    Spark& s = sparks_[static_cast<std::size_t>(side)];
    s.rect = &ui::pin(spark, {0, 0}, {0.5f, 0.5f}, {0, 0}, {kSparkSize, kSparkSize});
    s.image = &colour_block(spark, kHitSpark);
    spark.set_active(false);
  }
}

void HitEffects::spark(const Duel& duel, const HitEvent& hit, vec2 ground) {
  const FighterState& attacker = duel.fighter(hit.attacker);
  const FighterState& defender = duel.fighter(1 - hit.attacker);
  // Indexed by attacker, so blows landed by both sides at once keep separate sparks, while a
  // second blow by the same side restarts its own.
  Spark& s = sparks_[static_cast<std::size_t>(hit.attacker)];
  ui::UiRect* rect = s.rect.get();
  ui::Image* image = s.image.get();
  if (rect == nullptr || image == nullptr) return;
  // A light hit gives 110, a heavy one 165, a special 220 and any blocked blow 99.
  s.size = kSparkSize * (hit.blocked ? 0.9f : weight(hit.attack));
  // On the defender's side toward the attacker.
  const float x = defender.x - static_cast<float>(attacker.facing) * Duel::kBodyWidth / 2;
  rect->anchoredPosition = ground + vec2(x, kContactHeight + defender.y);
  s.color = hit.blocked ? kBlockSpark : kHitSpark;
  image->picture = hit.blocked ? looks_.block : looks_.hit;
  if (image->picture.empty()) image->picture.name = "glow";
  image->rotation = 37.0f * static_cast<float>(++blows_ % 10);  // each blow's spark turned anew
  s.left = kSparkSeconds;
  image->object().set_active(true);
  // No time passes, but size and tint are set right away, so the spark doesn't appear with the
  // look of an earlier blow.
  advance(0);
}

void HitEffects::shake(float strength) {
  shake_strength_ = std::max(shake_strength_, strength);
  shake_left_ = kShakeSeconds;
}

void HitEffects::advance(float dt) {
  for (Spark& s : sparks_) {
    ui::Image* image = s.image.get();
    ui::UiRect* rect = s.rect.get();
    if (image == nullptr || rect == nullptr || s.left <= 0) continue;
    s.left -= dt;
    if (s.left <= 0) {
      image->object().set_active(false);
      continue;
    }
    // It flares up to full size at once, then grows a little as it fades.
    const float age = 1 - s.left / kSparkSeconds;
    // Goes from 0.8 to 1.2 times s.size, so 88 to 132 for a light hit; the alpha below stays at 1
    // until age 0.375.
    const float grown = s.size * (0.8f + 0.4f * age);
    rect->sizeDelta = {grown, grown};
    image->color = {s.color.r, s.color.g, s.color.b, std::min(1.0f, 1.6f * (1 - age))};
  }
  shake_left_ = std::max(0.0f, shake_left_ - dt);
  // Forgotten once the shake ends, or the max in shake() would hold later, weaker shakes at the
  // old peak.
  if (shake_left_ == 0) shake_strength_ = 0;
}

vec2 HitEffects::shake_offset() const {
  if (shake_left_ <= 0) return {0, 0};
  const float fade = shake_left_ / kShakeSeconds;
  const float swing = shake_strength_ * fade * std::sin(shake_left_ * kShakeSwing);
  return {swing, swing * 0.5f};
}

}  // namespace wf::fight
