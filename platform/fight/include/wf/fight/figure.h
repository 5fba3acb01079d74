#pragma once
// A fighter drawn with canvas blocks (two legs, a body, a head and two
// arms), posed from its state: stride, jump, guard, wind-up and strike of
// each attack, reeling from a hit, lying knocked out. Facing left mirrors
// the pose. Used on the fight display and for the selection previews.

#include <array>
#include <string>

#include "wf/core/math.h"
#include "wf/core/ref.h"
#include "wf/fight/duel.h"
#include "wf/ui/canvas.h"

namespace wf::fight {

class FighterFigure {
 public:
  static constexpr vec2 kBox{120, 240};

  // Builds the blocks as a new child of `parent`, its feet at the parent's
  // point `anchor` (fractions of the parent's rectangle).
  void build(Object& parent, const std::string& name, vec2 anchor);
  bool built() const { return static_cast<bool>(root_); }
  Object* root() const { return root_.get(); }

  void set_look(Color body, Color skin);
  // Feet centre, in canvas units from the anchor.
  void place(vec2 position);
  void pose(const FighterState& state, float light_reach);
  void pose_standing(int facing);

  enum Part { kBackLeg, kFrontLeg, kBody, kHead, kBackArm, kFrontArm, kPartCount };
  struct Block {
    float x, y, w, h;  // in the box, facing right, from its bottom-left corner
  };
  using Pose = std::array<Block, kPartCount>;
  // The pose for `state` (facing right), and the colour of the arms.
  static Pose pose_for(const FighterState& state, float light_reach);

 private:
  void apply(const Pose& pose, int facing, Color body, Color arms);

  ObjectRef root_;
  std::array<Ref<UiRect>, kPartCount> rects_;
  std::array<Ref<Image>, kPartCount> images_;
  Color body_{0.75f, 0.2f, 0.2f, 1};
  Color skin_{0.95f, 0.78f, 0.62f, 1};
};

}  // namespace wf::fight
