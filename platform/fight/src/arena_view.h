#pragma once
// The stage and the two fighters of a fight, drawn with canvas objects under
// the fight display's arena object: the sky, the stage's far and near layers
// sliding slower than the camera (the far one slowest), then a world strip
// as wide as the stage that slides with the camera, holding the ground and
// the fighters. Built once; a frame only moves and poses what is there.

#include <algorithm>
#include <array>

#include "hit_effects.h"
#include "wf/core/ref.h"
#include "wf/fight/duel.h"
#include "wf/fight/fighter_info.h"
#include "wf/fight/puppet.h"
#include "wf/fight/stage_info.h"

namespace wf::fight::detail {

class ArenaView {
 public:
  // The ground line's height over the screen's bottom edge, unless raised.
  static constexpr float kGroundHeight = 140;
  // The share of the camera's travel each layer slides.
  static constexpr float kFarShare = 0.3f;
  static constexpr float kNearShare = 0.6f;

  void build(Object& arena, const StageInfo* stage,
             const std::array<const FighterInfo*, 2>& fighters, float stage_width,
             const SparkLooks& sparks = {});
  // Places and poses the fighters; the puppets move on by `dt` seconds of
  // animation time.
  void update(const Duel& duel, float dt, const std::array<PuppetMood, 2>& moods);
  // The stretch of the stage the two fighters take up as last posed, from
  // the lowest x of their drawn parts to the highest.
  vec2 fighters_span() const;
  // Slides the stage's layers and the world under a view whose left edge is
  // at the stage coordinate `view_left`.
  void slide(float view_left);
  // Keeps the ground line at least `line` units over the screen's bottom
  // edge (clear of the thumb buttons below it): the stage, the fighters and
  // their sparks rise with it and the ground reaches down to the edge.
  void keep_ground_above(float line) { lift_ = std::max(0.0f, line - kGroundHeight); }
  float ground_line() const { return kGroundHeight + lift_; }
  // The view's width in stage units, which the stage's layers reach across.
  void fit_view(float width) { view_width_ = width; }
  const FighterPuppet& puppet(int side) const { return puppets_[static_cast<std::size_t>(side)]; }
  HitEffects& effects() { return effects_; }
  // A spark where `hit` met its defender.
  void spark(const Duel& duel, const HitEvent& hit) {
    effects_.spark(duel, hit, {0, kGroundHeight});
  }

 private:
  // Without a ground picture: an edge along the ground and posts on it.
  static void add_plain_ground(Object& world, Color colour, float stage_width);

  ObjectRef far_;
  ObjectRef near_;
  ObjectRef world_;
  ObjectRef ground_;
  float lift_ = 0;
  float view_width_ = 1280;
  float stage_width_ = 0;
  std::array<FighterPuppet, 2> puppets_;
  HitEffects effects_;
};

}  // namespace wf::fight::detail
