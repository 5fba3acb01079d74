#pragma once
// The stage and the two fighters of a fight, drawn with canvas blocks under
// the fight display's arena object: the sky, then a world strip as wide as
// the stage that slides under the camera, holding the ground, its posts and
// the fighters.

#include <array>

#include "wf/core/ref.h"
#include "wf/fight/duel.h"
#include "wf/fight/figure.h"
#include "wf/fight/roster.h"

namespace wf::fight {

class ArenaView {
 public:
  static constexpr float kGroundHeight = 140;

  void build(Object& arena, const StageInfo* stage,
             const std::array<const FighterInfo*, 2>& fighters, float stage_width);
  // `view_left` is the stage coordinate at the left edge of the view.
  void update(const Duel& duel, float view_left);

 private:
  ObjectRef world_;
  std::array<FighterFigure, 2> figures_;
};

}  // namespace wf::fight
