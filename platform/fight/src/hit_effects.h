#pragma once
// What a blow shows on the stage: a spark where it met the defender (a
// burst for a landed blow, larger for heavier ones; a ring for a blocked
// one) and a short shake of the view for heavy and special blows. Built
// once; a blow only moves, shows and tints what is there.

#include <array>

#include "wf/core/ref.h"
#include "wf/fight/duel.h"
#include "wf/ui/canvas.h"

namespace wf::fight {

struct SparkLooks {
  Asset<ui::Picture> hit;
  Asset<ui::Picture> block;
};

class HitEffects {
 public:
  static constexpr float kSparkSeconds = 0.22f;
  static constexpr float kShakeSeconds = 0.25f;

  // The sparks become children of `world`, drawn over what it holds.
  void build(Object& world, const SparkLooks& looks);
  // `contact_height` is where blows meet, above the defender's feet.
  void spark(const Duel& duel, const HitEvent& hit, vec2 ground);
  void shake(float strength);
  // Sparks fade and the shake calms by `dt` seconds of real time.
  void advance(float dt);
  // How far the view is thrown this frame, canvas units.
  vec2 shake_offset() const;

 private:
  struct Spark {
    Ref<ui::Image> image;
    Ref<ui::UiRect> rect;
    float left = 0;
    float size = 0;
    Color color{1, 1, 1, 1};
  };
  SparkLooks looks_;
  std::array<Spark, 2> sparks_;  // one per attacker
  float shake_left_ = 0;
  float shake_strength_ = 0;
  int blows_ = 0;
};

}  // namespace wf::fight
