#pragma once
// How a fighter's puppet stands: a pose of joint angles, the moves a fight
// shows (each a sequence of key poses with eased in-betweens), the animator
// that follows a fighter's state from step to step, and the layout that
// turns a pose into the placed parts of a build.
//
// Poses face right. Angles are radians; a limb's angle is measured from
// hanging straight down, positive swinging forward (toward the opponent).

#include <array>

#include "wf/core/math.h"
#include "wf/fight/duel.h"
#include "wf/fight/puppet_build.h"

namespace wf::fight {

struct Joint2 {
  float upper = 0;
  float lower = 0;  // relative to the upper segment
};

struct PuppetPose {
  float lean = 0;   // the body tipped forward
  float shift = 0;  // the hip moved forward, units
  float rise = 0;   // the hip raised above the standing legs, units
  float head = 0;   // the head tipped forward, on top of the lean
  float tail = 0;   // like a limb, relative to the body
  Joint2 back_arm, front_arm, back_leg, front_leg;
};
PuppetPose mix(const PuppetPose& a, const PuppetPose& b, float t);

enum class PuppetMove {
  idle,
  walk,
  jump,
  land,
  light,
  heavy,
  special,
  block,
  block_stun,
  hit,
  knocked_down,
  get_up,
  win,
  lose
};
// How the fight ended for this fighter; `fighting` until it does.
enum class PuppetMood { fighting, won, lost };

class PuppetAnimator {
 public:
  static constexpr float kLandSeconds = 0.18f;
  static constexpr float kGetUpSeconds = 0.7f;

  // `wings`: the arms are wings, flapping in the air and spread in a win.
  explicit PuppetAnimator(bool wings = false);

  // Follows `state` after `dt` seconds; a dt of 0 holds the pose.
  void update(const FighterState& state, float dt, PuppetMood mood);
  void reset();
  PuppetMove move() const { return move_; }
  float in_move() const { return in_move_; }
  const PuppetPose& pose() const { return pose_; }

 private:
  PuppetMove pick(const FighterState& state, PuppetMood mood) const;
  PuppetPose target_pose() const;

  bool wings_;
  PuppetMove move_ = PuppetMove::idle;
  float in_move_ = 0;  // seconds in the current move
  float clock_ = 0;    // seconds since the start, for breathing
  FighterState state_;
  PuppetPose from_;  // the pose when the move began
  PuppetPose pose_;
};

// One drawn part: its centre (from the feet, facing right, y up), size, and
// the angle it is turned counter-clockwise.
struct PlacedPart {
  vec2 centre{0, 0};
  vec2 size{0, 0};
  float turn = 0;
};
// Back to front.
enum PuppetPart {
  kTail,
  kBackUpperArm,
  kBackForeArm,
  kBackThigh,
  kBackShin,
  kBody,
  kFrontThigh,
  kFrontShin,
  kHead,
  kFrontUpperArm,
  kFrontForeArm,
  kPuppetPartCount
};
using PuppetLayout = std::array<PlacedPart, kPuppetPartCount>;
PuppetLayout lay_out(const PuppetBuild& build, const PuppetPose& pose);

}  // namespace wf::fight
