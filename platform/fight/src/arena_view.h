#pragma once
// The stage and the two fighters of a fight, drawn with canvas blocks under
// the fight display's arena object: the sky, then a world strip as wide as
// the stage that slides under the camera, holding the ground, its posts and
// the fighters.

#include <array>

#include "wf/core/ref.h"
#include "wf/fight/duel.h"
#include "wf/fight/puppet.h"
#include "wf/fight/roster.h"

namespace wf::fight {

class ArenaView {
 public:
  static constexpr float kGroundHeight = 140;

  void build(Object& arena, const StageInfo* stage,
             const std::array<const FighterInfo*, 2>& fighters, float stage_width);
  // `view_left` is the stage coordinate at the left edge of the view; the
  // puppets move on by `dt` seconds of animation time.
  void update(const Duel& duel, float view_left, float dt, const std::array<PuppetMood, 2>& moods);
  const FighterPuppet& puppet(int side) const { return puppets_[static_cast<std::size_t>(side)]; }

 private:
  ObjectRef world_;
  std::array<FighterPuppet, 2> puppets_;
};

}  // namespace wf::fight
