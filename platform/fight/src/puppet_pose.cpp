/*
 * Turns a fighter's state into a pose and the pose into placed rectangles. In update(), pick()
 * chooses the move from the mood, the stance and the move before, target_pose() gives that move's
 * pose at this moment, and a short blend hides the change from the last shown pose. lay_out() then
 * chains the limbs from the hip and the shoulder and sets the lowest part on the ground. Angles
 * are kept in radians and written in degrees.
 */
#include "wf/fight/puppet_pose.h"

#include <algorithm>
#include <cmath>

namespace wf::fight {

namespace {

constexpr float kDegree = 3.14159265f / 180;
constexpr float kBlendSeconds = 0.08f;  // a new move eases in from the last pose
constexpr float kStride = Duel::kStride;
constexpr float kFallSeconds = 0.45f;  // from the blow to lying flat
constexpr float kRecoilHold = 0.08f;

// A key pose in degrees: body (lean, shift, rise, head, tail), then each
// limb's upper and lower angle: back arm, front arm, back leg, front leg.
constexpr PuppetPose key(float lean, float shift, float rise, float head, float tail, float bau,
                         float bal, float fau, float fal, float blu, float bll, float flu,
                         float fll) {
  return {lean * kDegree,
          shift,
          rise,
          head * kDegree,
          tail * kDegree,
          {bau * kDegree, bal * kDegree},
          {fau * kDegree, fal * kDegree},
          {blu * kDegree, bll * kDegree},
          {flu * kDegree, fll * kDegree}};
}

// The rest pose: attacks, landing, recoil and getting up all ease towards it, so a change here
// shows in those moves too.
constexpr PuppetPose kGuard = key(6, 0, 0, -4, -115, 25, 70, 35, 85, -14, 6, 16, -18);
constexpr PuppetPose kRising = key(-4, 0, 0, -8, -150, 130, 30, 150, 20, 55, -95, 70, -110);
constexpr PuppetPose kFalling = key(4, 0, 0, 4, -100, 80, 20, 95, 20, 15, -30, 30, -45);
constexpr PuppetPose kLanding = key(14, 4, 0, 6, -100, 30, 60, 40, 70, 30, -60, 45, -75);
constexpr PuppetPose kLightWindUp = key(2, -2, 0, -4, -120, 35, 80, 10, 130, -14, 6, 18, -20);
constexpr PuppetPose kLightStrike = key(14, 8, 0, -2, -105, 10, 60, 88, 4, -20, 4, 22, -16);
constexpr PuppetPose kHeavyWindUp = key(-12, -6, 0, -6, -140, 60, 60, -35, 110, -10, -10, 30, -30);
constexpr PuppetPose kHeavyStrike = key(24, 22, 0, 4, -90, -20, 40, 95, 0, -34, -4, 40, -20);
constexpr PuppetPose kSpecialWindUp =
    key(-16, -8, 0, -12, -160, -70, 50, -60, 40, 25, -55, 35, -65);
constexpr PuppetPose kSpecialStrike = key(18, 16, 0, -4, -80, 85, 10, 95, 0, -30, -4, 36, -18);
constexpr PuppetPose kBlock = key(-6, -4, 0, 10, -130, 55, 115, 65, 110, -18, -14, 20, -36);
constexpr PuppetPose kRecoil = key(-24, -12, 0, -28, -165, -55, 30, -35, 45, -20, -5, 30, -25);
constexpr PuppetPose kLying = key(-88, -20, 0, -10, -60, -140, 10, 160, -20, 80, -20, 70, -10);
constexpr PuppetPose kKneeling = key(35, 0, 0, 10, -100, 40, 60, 70, 40, 70, -130, 80, -90);
constexpr PuppetPose kCheering = key(-6, 0, 0, -14, -60, 165, -10, 160, 10, -14, 4, 16, -18);
constexpr PuppetPose kSlumped = key(22, 0, 0, 30, -20, 5, 5, 10, 10, -10, -20, 14, -30);

// Eases in and out: 0.25 gives about 0.16 and 0.5 gives 0.5. The clamp lets callers pass times
// before the start or past the end.
float smooth(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

Joint2 mix(Joint2 a, Joint2 b, float t) {
  return {a.upper + (b.upper - a.upper) * t, a.lower + (b.lower - a.lower) * t};
}

// The share of the current attack phase that has passed.
float phase_progress(const FighterState& s) {
  const AttackSpec& timing = attack_spec(s.attack);
  const float length = s.phase == AttackPhase::startup  ? timing.startup
                       : s.phase == AttackPhase::active ? timing.active
                                                        : timing.recovery;
  // The timer counts down, so with 0.1 left of a 0.4 second phase the result is 0.75. A phase
  // without length counts as finished, which also avoids dividing by zero.
  return length > 0 ? std::clamp(1 - s.timer / length, 0.0f, 1.0f) : 1.0f;
}

// Guard to wind-up over most of the start-up, a snap into the strike,
// held while it can hit, then eased back to the guard.
PuppetPose attack_pose(const FighterState& s, const PuppetPose& wind_up, const PuppetPose& strike) {
  const float p = phase_progress(s);
  switch (s.phase) {
    case AttackPhase::startup:
      // Both halves give wind_up at p = 0.75, so the pose doesn't jump there; at 0.375 the fighter
      // is halfway from the guard to the wind-up.
      return p < 0.75f ? mix(kGuard, wind_up, smooth(p / 0.75f))
                       : mix(wind_up, strike, smooth((p - 0.75f) / 0.25f));
    case AttackPhase::active: {
      PuppetPose held = strike;
      held.shift += 4 * p;
      held.lean += 3 * kDegree * p;
      return held;
    }
    case AttackPhase::recovery:
      return mix(strike, kGuard, smooth(p));
  }
  return kGuard;
}

// Breathing: knees, arms, head and tail move a little all the time.
void breathe(PuppetPose& p, float clock, float depth) {
  const float b = std::sin(clock * 3.2f) * depth;
  // Lower angles are relative to the upper ones, so +3 and -6 tilt the thigh by 3 and the shin by
  // -3 degrees: the knee bends and straightens.
  p.back_leg.upper += 3 * b * kDegree;
  p.back_leg.lower -= 6 * b * kDegree;
  p.front_leg.upper += 3 * b * kDegree;
  p.front_leg.lower -= 6 * b * kDegree;
  p.back_arm.upper += 5 * b * kDegree;
  p.front_arm.upper += 5 * b * kDegree;
  p.head += 3 * b * kDegree;
  p.tail += 12 * std::sin(clock * 2.2f) * depth * kDegree;
}

PuppetPose walk_pose(const FighterState& s, float clock) {
  // Driven by the distance walked, not by time, so the legs keep pace with the ground. The cycle
  // repeats every two strides; half a stride in, swing is 1 and the legs are at 24 and -24
  // degrees.
  const float phase = s.walked / kStride * 3.14159265f;
  const float swing = std::sin(phase);
  const float c = std::cos(phase);
  PuppetPose p = kGuard;
  p.lean += 2 * kDegree;
  // The cosine is the rate of change of the swing, so while walked grows, a knee bends as its leg
  // moves forward and stays nearly straight on the way back.
  p.back_leg = {24 * swing * kDegree, (-10 - 25 * std::max(0.0f, c)) * kDegree};
  p.front_leg = {-24 * swing * kDegree, (-10 - 25 * std::max(0.0f, -c)) * kDegree};
  // Each arm swings against the leg of its own side.
  p.back_arm.upper += -18 * swing * kDegree;
  p.front_arm.upper += 18 * swing * kDegree;
  breathe(p, clock, 0.5f);
  return p;
}

}  // namespace

PuppetPose mix(const PuppetPose& a, const PuppetPose& b, float t) {
  // Plain number blending that doesn't look for the shortest way round: from kRecoil to kLying the
  // front upper arm goes from -35 to 160 degrees, sweeping 195 degrees through the front instead
  // of 165 behind.
  const auto m = [t](float x, float y) { return x + (y - x) * t; };
  return {m(a.lean, b.lean),
          m(a.shift, b.shift),
          m(a.rise, b.rise),
          m(a.head, b.head),
          m(a.tail, b.tail),
          mix(a.back_arm, b.back_arm, t),
          mix(a.front_arm, b.front_arm, t),
          mix(a.back_leg, b.back_leg, t),
          mix(a.front_leg, b.front_leg, t)};
}

PuppetAnimator::PuppetAnimator(bool wings) : wings_(wings), from_(kGuard), pose_(kGuard) {}

void PuppetAnimator::reset() {
  *this = PuppetAnimator{wings_};
}

PuppetMove PuppetAnimator::pick(const FighterState& s, PuppetMood mood) const {
  // The mood comes before the stance, except that a knocked out loser stays down instead of
  // slumping upright.
  if (mood == PuppetMood::won) return PuppetMove::win;
  if (mood == PuppetMood::lost && s.stance != Stance::knocked_out) return PuppetMove::lose;
  switch (s.stance) {
    case Stance::idle:
    case Stance::walking:
      // These cases look at the move before this one, so a fighter that was down or in the air
      // first plays get_up or land. Any other stance, such as an attack, cuts them short.
      if (move_ == PuppetMove::knocked_down ||
          (move_ == PuppetMove::get_up && in_move_ < kGetUpSeconds))
        return PuppetMove::get_up;
      if (move_ == PuppetMove::jump || (move_ == PuppetMove::land && in_move_ < kLandSeconds))
        return PuppetMove::land;
      return s.stance == Stance::idle ? PuppetMove::idle : PuppetMove::walk;
    case Stance::airborne:
      return PuppetMove::jump;
    case Stance::attacking:
      return s.attack == Attack::light   ? PuppetMove::light
             : s.attack == Attack::heavy ? PuppetMove::heavy
                                         : PuppetMove::special;
    case Stance::blocking:
      return PuppetMove::block;
    case Stance::block_stun:
      return PuppetMove::block_stun;
    case Stance::hit_stun:
      return PuppetMove::hit;
    case Stance::knocked_out:
      return PuppetMove::knocked_down;
  }
  return PuppetMove::idle;
}

void PuppetAnimator::update(const FighterState& state, float dt, PuppetMood mood) {
  clock_ += dt;
  in_move_ += dt;
  const PuppetMove next = pick(state, mood);
  // A fresh blow of the same kind, or a fresh stun, starts the move again.
  const bool again = (next == PuppetMove::hit || next == PuppetMove::block_stun) &&
                     state.timer > state_.timer && next == move_;
  if (next != move_ || again) {
    // The last shown pose, which may itself be halfway through a blend, so a quick change of move
    // starts without a jump.
    from_ = pose_;
    move_ = next;
    in_move_ = 0;
  }
  // Stored only now, because the test above compares the new timer with the previous one: stun
  // timers run down, so a larger value means a new blow.
  state_ = state;
  const PuppetPose target = target_pose();
  // Halfway through, at 0.04 seconds, the pose is an even mix; from 0.08 on the target is used as
  // it is.
  pose_ = in_move_ < kBlendSeconds ? mix(from_, target, smooth(in_move_ / kBlendSeconds)) : target;
}

PuppetPose PuppetAnimator::target_pose() const {
  const FighterState& s = state_;
  const float t = in_move_;
  PuppetPose p = kGuard;
  switch (move_) {
    case PuppetMove::idle:
      breathe(p, clock_, 1);
      break;
    case PuppetMove::walk:
      p = walk_pose(s, clock_);
      break;
    case PuppetMove::jump:
      // Follows the vertical speed: kJumpSpeed gives 1 and kRising, 0 at the top gives an even
      // mix, and -kJumpSpeed gives 0 and kFalling.
      p = mix(kFalling, kRising, std::clamp(0.5f + s.vy / (2 * Duel::kJumpSpeed), 0.0f, 1.0f));
      if (wings_) {
        const float flap = std::sin(clock_ * 14) * 30 * kDegree;
        p.back_arm = {110 * kDegree + flap, 10 * kDegree};
        p.front_arm = {120 * kDegree + flap, 10 * kDegree};
      }
      break;
    case PuppetMove::land:
      p = mix(kLanding, kGuard, smooth(t / kLandSeconds));
      break;
    case PuppetMove::light:
      p = attack_pose(s, kLightWindUp, kLightStrike);
      break;
    case PuppetMove::heavy:
      p = attack_pose(s, kHeavyWindUp, kHeavyStrike);
      break;
    case PuppetMove::special:
      p = attack_pose(s, kSpecialWindUp, kSpecialStrike);
      break;
    case PuppetMove::block:
      p = kBlock;
      breathe(p, clock_, 0.6f);
      break;
    case PuppetMove::block_stun:
      p = kBlock;
      p.shift -= 10 * std::max(0.0f, 1 - t / 0.25f);
      p.head += 8 * kDegree * std::exp(-t * 10);
      break;
    case PuppetMove::hit:
      // Holds the full recoil for 0.08 seconds, as smooth() clamps the negative time, then returns
      // 70 percent of the way to the guard by 0.48; the blend into the next move covers the rest.
      p = mix(kRecoil, kGuard, 0.7f * smooth((t - kRecoilHold) / 0.4f));
      p.shift += 3 * std::sin(t * 60) * std::exp(-t * 8);
      break;
    case PuppetMove::knocked_down:
      p = mix(kRecoil, kLying, smooth(t / kFallSeconds));
      p.rise += std::sin(clock_ * 2) * 1.5f;
      break;
    case PuppetMove::get_up: {
      const float half = kGetUpSeconds / 2;
      p = t < half ? mix(kLying, kKneeling, smooth(t / half))
                   : mix(kKneeling, kGuard, smooth((t - half) / half));
      break;
    }
    case PuppetMove::win: {
      p = kCheering;
      const float bounce = std::sin(clock_ * 6);
      p.back_arm.upper += 12 * bounce * kDegree;
      p.front_arm.upper -= 12 * bounce * kDegree;
      p.back_leg.lower -= 10 * std::abs(bounce) * kDegree;
      p.front_leg.lower -= 10 * std::abs(bounce) * kDegree;
      if (wings_) {
        p.back_arm = {(120 + 15 * bounce) * kDegree, 20 * kDegree};
        p.front_arm = {(130 - 15 * bounce) * kDegree, 20 * kDegree};
      }
      break;
    }
    case PuppetMove::lose:
      p = kSlumped;
      p.lean += 4 * std::sin(clock_ * 3) * kDegree;
      p.head += 3 * std::sin(clock_ * 3 + 1) * kDegree;
      break;
  }
  return p;
}

namespace {

// Angle 0 points down, 90 degrees forward to (1, 0) and 180 up.
vec2 hanging(float angle) {
  return {std::sin(angle), -std::cos(angle)};
}

// `v` in a frame tipped forward (clockwise) by `lean`.
vec2 tipped(vec2 v, float lean) {
  const float c = std::cos(lean);
  const float s = std::sin(lean);
  return {v.x * c + v.y * s, -v.x * s + v.y * c};
}

// A limb segment from `joint` at `angle`; returns its far end. The drawn
// part overlaps the joints by half its width at each end.
vec2 segment(PlacedPart& part, vec2 joint, float angle, float length, float width) {
  const vec2 end = joint + hanging(angle) * length;
  part = {(joint + end) * 0.5f, {width, length + width}, angle};
  return end;
}

// How far below its centre a part reaches, taking it as the ellipse in its
// rectangle.
float depth_below(const PlacedPart& part) {
  // A part of 20 by 60 reaches 30 down when upright and 10 when lying on its side. At a slant this
  // is less than the rectangle's corner would give.
  const float x = part.size.x / 2 * std::sin(part.turn);
  const float y = part.size.y / 2 * std::cos(part.turn);
  return std::sqrt(x * x + y * y);
}

}  // namespace

PuppetLayout lay_out(const PuppetBuild& build, const PuppetPose& pose) {
  PuppetLayout parts{};
  const float lean = pose.lean;
  // Heights are measured from the hip at 0 and only become final at the end, when everything is
  // moved up by the same amount.
  const vec2 hip{pose.shift, 0};
  const vec2 body = build.body;

  const auto leg = [&](PuppetPart thigh, PuppetPart shin, Joint2 j, float side) {
    const vec2 knee = segment(parts[thigh], hip + vec2(side * build.leg_width * 0.2f, 0), j.upper,
                              build.thigh, build.leg_width);
    // The shin's angle is the thigh's plus its own; legs don't take the lean, so tipping the body
    // leaves them as they are.
    segment(parts[shin], knee, j.upper + j.lower, build.shin, build.leg_width * 0.9f);
  };
  leg(kBackThigh, kBackShin, pose.back_leg, -1);
  leg(kFrontThigh, kFrontShin, pose.front_leg, 1);

  const vec2 shoulder = hip + tipped({body.x * 0.12f, body.y * 0.8f}, lean);
  const auto arm = [&](PuppetPart upper, PuppetPart fore, Joint2 j, float side) {
    const vec2 at = shoulder + tipped({side * body.x * 0.12f, 0}, lean);
    const vec2 elbow = segment(parts[upper], at, j.upper + lean, build.upper_arm, build.arm_width);
    segment(parts[fore], elbow, j.upper + j.lower + lean, build.fore_arm, build.arm_width * 0.9f);
  };
  arm(kBackUpperArm, kBackForeArm, pose.back_arm, -1);
  arm(kFrontUpperArm, kFrontForeArm, pose.front_arm, 1);

  // The turn counts counterclockwise while a forward lean goes clockwise, hence the minus.
  parts[kBody] = {hip + tipped({0, body.y * 0.45f}, lean), body, -lean};
  const vec2 neck = hip + tipped({body.x * 0.15f, body.y * 0.88f}, lean);
  const float head_lean = lean + pose.head;
  parts[kHead] = {neck + tipped({build.head.x * 0.06f, build.head.y * 0.2f}, head_lean), build.head,
                  -head_lean};
  if (build.tail.y > 0) {
    const vec2 root = hip + tipped({-body.x * 0.38f, body.y * 0.18f}, lean);
    const float angle = pose.tail + lean;
    parts[kTail] = {root + hanging(angle) * (build.tail.y / 2), build.tail, angle};
  }

  // The lowest point rests on the ground, raised by the pose's rise.
  float lowest = 0;
  bool first = true;
  for (const PlacedPart& part : parts) {
    if (part.size.y <= 0) continue;
    const float bottom = part.centre.y - depth_below(part);
    lowest = first ? bottom : std::min(lowest, bottom);
    first = false;
  }
  // With the lowest point at -80 and no rise, everything moves up 80. Bent legs thus lower the hip
  // by themselves, and the height of a jump isn't part of the layout.
  for (PlacedPart& part : parts) part.centre.y += pose.rise - lowest;
  return parts;
}

}  // namespace wf::fight
