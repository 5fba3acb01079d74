#pragma once
// A fighter drawn as its animal: a puppet of canvas images (head, body, two
// arms or wings and two legs of two parts each, a tail) laid out from the
// animator's pose every frame. Facing left mirrors it. Used on the fight
// display and for the selection previews.

#include <array>
#include <string>

#include "wf/core/math.h"
#include "wf/core/ref.h"
#include "wf/fight/fighter_info.h"
#include "wf/fight/puppet_pose.h"
#include "wf/ui/canvas.h"

namespace wf::fight {

class FighterPuppet {
 public:
  static constexpr vec2 kBox{120, 240};

  // Builds the parts as a new child of `parent`, its feet at the parent's
  // point `anchor` (fractions of the parent's rectangle).
  void build(Object& parent, const std::string& name, vec2 anchor);
  bool built() const { return static_cast<bool>(root_); }
  Object* root() const { return root_.get(); }

  // The fighter's build and pictures (plain blocks in its colours when it
  // names no registered build).
  void set_look(const FighterInfo& fighter);
  // Feet centre, in canvas units from the anchor.
  void place(vec2 position);
  // Follows the fighter's state by `dt` seconds of animation time.
  void update(const FighterState& state, float dt, PuppetMood mood);
  void pose_standing(int facing);

  const PuppetAnimator& animator() const { return animator_; }
  // How far the drawn parts reach to the left and right of the feet, as
  // last shown (canvas units, x of the lowest and highest).
  vec2 drawn_reach() const { return reach_; }
  // Where the feet are, as last placed.
  vec2 position() const { return position_; }

 private:
  void show(const PuppetPose& pose, int facing, Color flash, Color arms);

  ObjectRef root_;
  std::array<Ref<ui::UiRect>, kPuppetPartCount> rects_;
  std::array<Ref<ui::Image>, kPuppetPartCount> images_;
  const PuppetBuild* build_ = &find_puppet_build({});
  PuppetAnimator animator_;
  Color body_{0.75f, 0.2f, 0.2f, 1};
  Color skin_{0.95f, 0.78f, 0.62f, 1};
  vec2 reach_{0, 0};
  vec2 position_{0, 0};
};

}  // namespace wf::fight
