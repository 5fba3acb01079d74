// The puppets' moves: every move keeps moving (two frames a tenth of a
// second apart differ), and the key moments of the moves put the parts
// where a player reads them.
#include "wf/fight/puppet_pose.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace wf::fight {
namespace {

// Simulated time step in seconds. Sample times are rounded to whole multiples of it, which matters
// where a test aims just past the start of a phase.
constexpr float kFrame = 1.0f / 60;

// The state a fighter is in `t` seconds into a move.
using Script = std::function<FighterState(float t)>;

// Fields other than the stance keep their defaults, so each script sets just what its move depends
// on.
FighterState in(Stance stance) {
  FighterState s;
  s.stance = stance;
  return s;
}

// An attack `t` seconds after it began, its timer counting down each phase.
FighterState attacking(Attack attack, float t) {
  // The timer holds the time left in the current phase, not in the whole attack. If startup were
  // 0.2 s and the active phase 0.1 s, t = 0.25 would give the active phase with 0.05 left. A t
  // exactly on a boundary belongs to the later phase.
  const AttackSpec& timing = attack_spec(attack);
  FighterState s = in(Stance::attacking);
  s.attack = attack;
  if (t < timing.startup) {
    s.phase = AttackPhase::startup;
    s.timer = timing.startup - t;
  } else if (t < timing.startup + timing.active) {
    s.phase = AttackPhase::active;
    s.timer = timing.startup + timing.active - t;
  } else {
    s.phase = AttackPhase::recovery;
    // Past the end the attack stays in recovery with its timer at 0 and does not return to idle,
    // so samples as late as 1.2 s still get a valid state.
    s.timer = std::max(0.0f, timing.startup + timing.active + timing.recovery - t);
  }
  return s;
}

// One move together with the fighter states that bring it about. Script time starts at the
// lead-in, while the times the tests ask for count from the start of the move: with a lead-in of
// 0.3, the move's 0.1 s is script time 0.4.
struct MoveCase {
  std::string name;
  PuppetMove move;
  Script script;
  PuppetMood mood = PuppetMood::fighting;
  float lead_in = 0;  // seconds of the script before the move begins
};

std::vector<MoveCase> move_cases() {
  const auto stun = [](Stance stance, float length) {
    // Captures by copy, because the stance and length are parameters of the outer call and are
    // gone when the script runs. For the hit of 0.38 s the timer reads 0.26 at t = 0.12, and it
    // stops at 0.
    return [=](float t) {
      FighterState s = in(stance);
      s.timer = std::max(0.0f, length - t);
      return s;
    };
  };
  return {
      {"idle", PuppetMove::idle, [](float) { return in(Stance::idle); }},
      {"walk", PuppetMove::walk,
       [](float t) {
         FighterState s = in(Stance::walking);
         // Distance covered so far, not speed: samples a tenth of a second apart are 24 units
         // apart.
         s.walked = 240 * t;
         return s;
       }},
      {"jump", PuppetMove::jump,
       [](float t) {
         FighterState s = in(Stance::airborne);
         // The speed falls steadily through zero at kJumpSpeed / kGravity, so later samples show
         // the way down. The stance stays airborne however long the script runs.
         s.vy = Duel::kJumpSpeed - Duel::kGravity * t;
         return s;
       }},
      {"land",
       PuppetMove::land,
       [](float t) { return t < 0.3f ? in(Stance::airborne) : in(Stance::idle); },
       {},
       0.3f},
      {"light", PuppetMove::light, [](float t) { return attacking(Attack::light, t); }},
      {"heavy", PuppetMove::heavy, [](float t) { return attacking(Attack::heavy, t); }},
      {"special", PuppetMove::special, [](float t) { return attacking(Attack::special, t); }},
      {"block", PuppetMove::block, [](float) { return in(Stance::blocking); }},
      {"block_stun", PuppetMove::block_stun, stun(Stance::block_stun, 0.3f)},
      {"hit", PuppetMove::hit, stun(Stance::hit_stun, 0.38f)},
      {"knocked_down", PuppetMove::knocked_down, [](float) { return in(Stance::knocked_out); }},
      {"get_up",
       PuppetMove::get_up,
       [](float t) { return t < 1 ? in(Stance::knocked_out) : in(Stance::idle); },
       {},
       1},
      {"win", PuppetMove::win, [](float) { return in(Stance::idle); }, PuppetMood::won},
      {"lose", PuppetMove::lose, [](float) { return in(Stance::idle); }, PuppetMood::lost},
  };
}

// Plays `c` from its start to `until` seconds after the move began.
PuppetAnimator played(const MoveCase& c, float until) {
  PuppetAnimator animator;
  // Rounds to the nearest frame. For landing, 0.3 + 0.02 s is 19.2 frames and becomes 19, about
  // 0.017 s after touchdown.
  const int frames = static_cast<int>(std::lround((c.lead_in + until) / kFrame));
  for (int i = 0; i <= frames; ++i) {
    // The first update passes no time: it shows the animator its opening state without advancing
    // it. The loop includes its last index, so even a time of 0 gives one update and a pose to
    // read.
    animator.update(c.script(static_cast<float>(i) * kFrame), i == 0 ? 0 : kFrame, c.mood);
  }
  return animator;
}

float largest_move(const PuppetLayout& a, const PuppetLayout& b) {
  // Compares centres only. A part that turns on the spot or changes its size counts as not having
  // moved.
  float most = 0;
  for (int part = 0; part < kPuppetPartCount; ++part) {
    most = std::max(most, glm::length(a[part].centre - b[part].centre));
  }
  return most;
}

const PuppetBuild& some_build() {
  // Built by a lambda that runs once, so the fields can be set before the build becomes const.
  // Tests share this one build, which keeps their layouts comparable.
  static const PuppetBuild build = [] {
    PuppetBuild b;
    b.tail = {20, 70};
    return b;
  }();
  return build;
}

TEST(PuppetPose, EveryMoveKeepsMovingATenthOfASecondApart) {
  for (const MoveCase& c : move_cases()) {
    // Frame 1 and frame 7 after the lead-in, six frames or 0.1 s apart.
    const PuppetAnimator early = played(c, 0.02f);
    const PuppetAnimator late = played(c, 0.12f);
    // Both samples must belong to the move under test, or the distance could come from passing
    // over into another move.
    EXPECT_EQ(early.move(), c.move) << c.name;
    EXPECT_EQ(late.move(), c.move) << c.name;
    const float moved =
        largest_move(lay_out(some_build(), early.pose()), lay_out(some_build(), late.pose()));
    EXPECT_GT(moved, 1.0f) << c.name << ": the parts should visibly move";
  }
}

TEST(PuppetPose, AHeldFrameHoldsThePose) {
  for (const MoveCase& c : move_cases()) {
    PuppetAnimator animator = played(c, 0.05f);
    const PuppetLayout before = lay_out(some_build(), animator.pose());
    // Shows the animator the same state again with no time passed. Nothing may advance on such an
    // update, so the limit leaves room for rounding only.
    animator.update(c.script(c.lead_in + 0.05f), 0, c.mood);
    EXPECT_LT(largest_move(before, lay_out(some_build(), animator.pose())), 1e-4f) << c.name;
  }
}

// Standing tall, lying down, striking forward, cheering: where the parts
// are at the moments a player reads.
TEST(PuppetPose, KeyMomentsPutThePartsWhereTheyRead) {
  for (const MoveCase& c : move_cases()) {
    for (const float t : {0.0f, 0.1f, 0.3f, 0.6f, 1.2f}) {
      const PuppetLayout parts = lay_out(some_build(), played(c, t).pose());
      float lowest = 1e9f;
      for (const PlacedPart& part : parts) {
        // Must come before the minimum: std::min would pass over a NaN given as its second
        // argument, and a broken part would go unnoticed.
        ASSERT_TRUE(std::isfinite(part.centre.x) && std::isfinite(part.centre.y) &&
                    std::isfinite(part.turn))
            << c.name << " at " << t;
        // Takes half the longer side below the centre whatever the turn, so a flat part of 20 by
        // 70 still counts as reaching 35 down. The limit below leaves a body's width under the
        // ground for this.
        lowest = std::min(lowest, part.centre.y - std::max(part.size.x, part.size.y) / 2);
      }
      EXPECT_GT(lowest, -some_build().body.x) << c.name << " sinks into the ground at " << t;
      EXPECT_LT(parts[kHead].centre.y, 260) << c.name << " at " << t << " leaves its box";
    }
  }
  // Finds the case by its move and plays it to t seconds after its lead-in. A move absent from the
  // list gives a value-initialised layout instead of an error.
  const auto at = [](PuppetMove move, float t) {
    for (const MoveCase& c : move_cases()) {
      if (c.move == move) return lay_out(some_build(), played(c, t).pose());
    }
    return PuppetLayout{};
  };
  const PuppetLayout standing = at(PuppetMove::idle, 0.5f);
  EXPECT_GT(standing[kHead].centre.y, standing[kBody].centre.y);
  EXPECT_GT(standing[kBody].centre.y, standing[kFrontShin].centre.y);
  EXPECT_NEAR(std::abs(standing[kFrontShin].centre.x - standing[kBody].centre.x), 0, 30)
      << "the legs are under the body";

  const PuppetLayout lying = at(PuppetMove::knocked_down, 1.0f);
  EXPECT_LT(lying[kHead].centre.y, standing[kHead].centre.y * 0.4f) << "lying, the head is low";
  // Strikes below reach toward larger x, so that way is forward. A head at a smaller x than the
  // body has fallen backward.
  EXPECT_LT(lying[kHead].centre.x, lying[kBody].centre.x) << "knocked onto its back";
  // The script has been idle since its lead-in ended, so past kGetUpSeconds the pose should be a
  // standing one again. Idle itself keeps moving, hence the margin of 15.
  const PuppetLayout up = at(PuppetMove::get_up, PuppetAnimator::kGetUpSeconds + 0.1f);
  EXPECT_NEAR(up[kHead].centre.y, standing[kHead].centre.y, 15) << "back on its feet";

  for (const PuppetMove strike : {PuppetMove::light, PuppetMove::heavy, PuppetMove::special}) {
    // The extra 0.01 s outweighs the rounding to whole frames, which can take off at most half a
    // frame, 0.0083 s. The sample therefore never falls back into the startup.
    const float active = attack_spec(strike == PuppetMove::light   ? Attack::light
                                     : strike == PuppetMove::heavy ? Attack::heavy
                                                                   : Attack::special)
                             .startup +
                         0.01f;
    const PuppetLayout blow = at(strike, active);
    EXPECT_GT(blow[kFrontForeArm].centre.x, standing[kFrontForeArm].centre.x + 15)
        << "the blow reaches forward";
  }
  // Winner and loser both stand idle in their scripts, so it is the mood alone that sets these two
  // poses apart.
  const PuppetLayout cheering = at(PuppetMove::win, 0.5f);
  EXPECT_GT(cheering[kFrontForeArm].centre.y, cheering[kHead].centre.y) << "paws in the air";
  const PuppetLayout slumped = at(PuppetMove::lose, 0.5f);
  EXPECT_LT(slumped[kHead].centre.y, standing[kHead].centre.y) << "the loser hangs its head";
}

}  // namespace
}  // namespace wf::fight
