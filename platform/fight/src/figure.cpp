/*
 * Draws a fighter as six flat blocks. pose_for turns a fighter's state into block rectangles for a
 * figure facing right, and apply mirrors them if needed and writes position, size and colour to
 * the widgets. build must come first, since placing or posing without widgets changes nothing.
 */
#include "wf/fight/figure.h"

#include <cmath>

#include "canvas_blocks.h"

namespace wf::fight {

namespace {
using Pose = FighterFigure::Pose;

// Each row is x, y, width and height from the box's lower left corner, in the order of kNames in
// build: legs, body, head, arms, back before front.
constexpr Pose kStanding{{{38, 0, 18, 100},
                          {64, 0, 18, 100},
                          {36, 100, 48, 80},
                          {44, 182, 32, 34},
                          {24, 108, 14, 66},
                          {82, 108, 14, 66}}};
constexpr Pose kLying{{{0, 0, 50, 16},
                       {0, 16, 50, 16},
                       {50, 0, 60, 34},
                       {110, 2, 30, 30},
                       {60, 34, 44, 12},
                       {58, 22, 40, 12}}};
constexpr Color kSpecialGlow{1.0f, 0.85f, 0.2f, 1};
constexpr float kStride = 40;  // units walked per change of step

Color darker(Color c, float k) {
  return {c.r * k, c.g * k, c.b * k, c.a};
}
// Goes halfway to white, so a channel of 0.2 becomes 0.6. Alpha is kept.
Color paler(Color c) {
  return {0.5f * (c.r + 1), 0.5f * (c.g + 1), 0.5f * (c.b + 1), c.a};
}

// Only the active phase shows the extended arm; the other phases share the drawn-back pose. The
// widths make the front arm end at 60 + reach, where 60 is the middle of the standing body (36 +
// 48 / 2). With a reach of 150 the light arm starts at 84, is 126 wide and ends at 210. Changing
// an arm's x means changing the amount subtracted from reach.
Pose attacking(const FighterState& s, float light_reach) {
  Pose p = kStanding;
  const float reach = light_reach * attack_spec(s.attack).reach_factor;
  const bool striking = s.phase == AttackPhase::active;
  switch (s.attack) {
    case Attack::light:
      p[FighterFigure::kFrontArm] = striking ? FighterFigure::Block{84, 156, reach - 24, 14}
                                             : FighterFigure::Block{70, 150, 30, 14};
      break;
    case Attack::heavy:
      if (striking) {
        p[FighterFigure::kBody] = {44, 96, 48, 80};
        p[FighterFigure::kHead] = {56, 176, 32, 34};
        p[FighterFigure::kFrontLeg] = {80, 0, 18, 100};
        p[FighterFigure::kFrontArm] = {90, 150, reach - 30, 20};
      } else {
        p[FighterFigure::kBody] = {30, 100, 48, 80};
        p[FighterFigure::kHead] = {36, 182, 32, 34};
        p[FighterFigure::kFrontArm] = {40, 150, 30, 16};
      }
      break;
    case Attack::special:
      if (striking) {
        p[FighterFigure::kFrontArm] = {84, 166, reach - 24, 22};
        p[FighterFigure::kBackArm] = {84, 140, reach - 40, 18};
      } else {
        p[FighterFigure::kFrontArm] = {14, 150, 30, 20};
        p[FighterFigure::kBackArm] = {14, 130, 30, 20};
      }
      break;
  }
  return p;
}
}  // namespace

// Starts from the standing pose, so each stance lists only the blocks it moves.
FighterFigure::Pose FighterFigure::pose_for(const FighterState& s, float light_reach) {
  Pose p = kStanding;
  switch (s.stance) {
    case Stance::idle:
      break;
    case Stance::walking:
      // The legs swap every 40 units walked: together from 0 to 40, apart from 40 to 80. Using
      // distance rather than time ties the steps to the movement.
      if (static_cast<int>(std::floor(s.walked / kStride)) % 2 == 1) {
        p[kBackLeg] = {28, 0, 18, 100};
        p[kFrontLeg] = {74, 0, 18, 100};
      }
      break;
    case Stance::airborne:
      p[kBackLeg] = {34, 30, 18, 70};
      p[kFrontLeg] = {68, 40, 18, 60};
      p[kBackArm] = {22, 150, 14, 60};
      p[kFrontArm] = {84, 150, 14, 60};
      break;
    case Stance::blocking:
    case Stance::block_stun:
      p[kBody] = {32, 100, 48, 80};
      p[kHead] = {40, 182, 32, 34};
      p[kBackArm] = {70, 140, 14, 64};
      p[kFrontArm] = {86, 130, 14, 70};
      break;
    case Stance::attacking:
      p = attacking(s, light_reach);
      break;
    case Stance::hit_stun:
      p[kBody] = {26, 96, 48, 80};
      p[kHead] = {22, 172, 32, 34};
      p[kBackArm] = {12, 120, 14, 60};
      p[kFrontArm] = {66, 120, 14, 60};
      break;
    case Stance::knocked_out:
      p = kLying;
      break;
  }
  return p;
}

void FighterFigure::build(Object& parent, const std::string& name, vec2 anchor) {
  Object& root = make_child(parent, name);
  // Pinned by the middle of its bottom edge, so place moves the point between the feet.
  pin(root, anchor, {0.5f, 0}, {0, 0}, kBox);
  root_ = &root;
  static constexpr const char* kNames[kPartCount] = {"BackLeg", "FrontLeg", "Body",
                                                     "Head",    "BackArm",  "FrontArm"};
  for (int part = 0; part < kPartCount; ++part) {
    Object& block = make_child(root, kNames[part]);
    // Blocks start with no size; the standing pose at the end of build gives them their
    // rectangles.
    rects_[part] = &pin(block, {0, 0}, {0, 0}, {0, 0}, {0, 0});
    images_[part] = &colour_block(block, body_);
  }
  pose_standing(1);
}

// Only stores the colours. Blocks already built show them after the next pose.
void FighterFigure::set_look(Color body, Color skin) {
  body_ = body;
  skin_ = skin;
}

void FighterFigure::place(vec2 position) {
  if (Object* root = root_.get()) {
    if (auto* rect = root->get_component<UiRect>()) rect->anchoredPosition = position;
  }
}

// Hit stun pales everything but the head. A special's arms glow through the whole attack, wind-up
// included.
void FighterFigure::pose(const FighterState& state, float light_reach) {
  const bool glowing = state.stance == Stance::attacking && state.attack == Attack::special;
  const Color body = state.stance == Stance::hit_stun ? paler(body_) : body_;
  apply(pose_for(state, light_reach), state.facing, body, glowing ? kSpecialGlow : body);
}

void FighterFigure::pose_standing(int facing) {
  apply(kStanding, facing, body_, body_);
}

void FighterFigure::apply(const Pose& pose, int facing, Color body, Color arms) {
  for (int part = 0; part < kPartCount; ++part) {
    UiRect* rect = rects_[part].get();
    Image* image = images_[part].get();
    if (rect == nullptr || image == nullptr) continue;
    const Block& b = pose[part];
    // Facing left flips the block inside the box: in a box 120 wide, x 82 and width 14 become 120
    // - 82 - 14 = 24. A facing of 0 counts as right.
    const float x = facing >= 0 ? b.x : kBox.x - b.x - b.w;
    rect->anchoredPosition = {x, b.y};
    rect->sizeDelta = {b.w, b.h};
    switch (part) {
      case kBackLeg:
      case kFrontLeg:
        image->color = darker(body, 0.55f);
        break;
      case kHead:
        image->color = skin_;
        break;
      case kBackArm:
      case kFrontArm:
        image->color = arms;
        break;
      default:
        image->color = body;
        break;
    }
  }
}

}  // namespace wf::fight
