/*
 * Draws a fighter as a jointed puppet of separate images. build() creates the parts, set_look()
 * chooses the build, colours and pictures, and place() moves the root. In update() the animator
 * turns the fighter state into a pose, and show() lays the pose out, mirrors it for the facing and
 * tints each part. pose_standing() shows the guard without a fight.
 */
#include "wf/fight/puppet.h"

#include <cmath>

#include "canvas_blocks.h"

namespace wf::fight {

namespace {

constexpr float kRadiansToDegrees = 180 / 3.14159265f;
constexpr float kFlashSeconds = 0.12f;  // a struck fighter glows red this long
constexpr Color kHitFlash{1, 0.55f, 0.5f, 1};
constexpr Color kSpecialGlow{1, 0.85f, 0.35f, 1};
constexpr Color kNoTint{1, 1, 1, 1};
constexpr float kBackShade = 0.72f;  // the far limbs are in shadow

struct PartInfo {
  const char* object;
  const char* picture;
  bool back;
};
// Indexed by part number, so the rows must stay in the order of kBackThigh, kHead and the other
// part constants. The child objects are created in this order as well, far limbs before the body
// and near ones after.
constexpr std::array<PartInfo, kPuppetPartCount> kParts{{
    {"Tail", "tail", true},
    {"BackUpperArm", "upper_arm", true},
    {"BackForeArm", "fore_arm", true},
    {"BackThigh", "thigh", true},
    {"BackShin", "shin", true},
    {"Body", "body", false},
    {"FrontThigh", "thigh", false},
    {"FrontShin", "shin", false},
    {"Head", "head", false},
    {"FrontUpperArm", "upper_arm", false},
    {"FrontForeArm", "fore_arm", false},
}};

Color times(Color a, Color b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}
Color shaded(Color c, float k) {
  return {c.r * k, c.g * k, c.b * k, c.a};
}
bool is_arm(int part) {
  return part == kBackUpperArm || part == kBackForeArm || part == kFrontUpperArm ||
         part == kFrontForeArm;
}
bool is_leg(int part) {
  return part == kBackThigh || part == kBackShin || part == kFrontThigh || part == kFrontShin;
}

}  // namespace

void FighterPuppet::build(Object& parent, const std::string& name, vec2 anchor) {
  Object& root = ui::make_child(parent, name);
  ui::pin(root, anchor, {0.5f, 0}, {0, 0}, kBox);
  root_ = &root;
  for (int part = 0; part < kPuppetPartCount; ++part) {
    Object& piece = ui::make_child(root, kParts[part].object);
    rects_[part] = &ui::pin(piece, {0.5f, 0}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    images_[part] = &colour_block(piece, body_);
  }
  // Ends in show(), which reads through build_, so build_ has to point at a build by now.
  pose_standing(1);
}

void FighterPuppet::set_look(const FighterInfo& fighter) {
  body_ = fighter.color;
  skin_ = fighter.skinColor;
  // The pointer stays valid because find_puppet_build() returns a static object or an element of a
  // static list that doesn't change.
  build_ = &find_puppet_build(fighter.puppet);
  animator_ = PuppetAnimator(build_->wings);
  for (int part = 0; part < kPuppetPartCount; ++part) {
    if (ui::Image* image = images_[part].get())
      image->picture.name = build_->picture(kParts[part].picture);
  }
}

void FighterPuppet::place(vec2 position) {
  position_ = position;
  if (Object* root = root_.get()) {
    if (auto* rect = root->get_component<ui::UiRect>()) rect->anchoredPosition = position;
  }
}

void FighterPuppet::update(const FighterState& state, float dt, PuppetMood mood) {
  animator_.update(state, dt, mood);
  // in_move() starts again with each new blow, so a second hit during the first one's recoil
  // flashes again.
  const bool flashing = animator_.move() == PuppetMove::hit && animator_.in_move() < kFlashSeconds;
  const bool glowing = animator_.move() == PuppetMove::special;
  show(animator_.pose(), state.facing, flashing ? kHitFlash : kNoTint,
       glowing ? kSpecialGlow : kNoTint);
}

void FighterPuppet::pose_standing(int facing) {
  FighterState standing;
  standing.facing = facing;
  animator_.reset();
  animator_.update(standing, 0, PuppetMood::fighting);
  show(animator_.pose(), facing, kNoTint, kNoTint);
}

void FighterPuppet::show(const PuppetPose& pose, int facing, Color flash, Color arms) {
  const PuppetLayout layout = lay_out(*build_, pose);
  const bool pictured = !build_->name.empty();
  const float side = facing >= 0 ? 1.0f : -1.0f;
  reach_ = {0, 0};
  for (int part = 0; part < kPuppetPartCount; ++part) {
    const PlacedPart& placed = layout[part];
    if (placed.size.x > 0 && placed.size.y > 0) {
      // Half the width of the turned rectangle's bounding box: a 20 by 60 part turned a quarter
      // reaches 30 to each side, not 10.
      const float across = std::abs(std::cos(placed.turn)) * placed.size.x / 2 +
                           std::abs(std::sin(placed.turn)) * placed.size.y / 2;
      reach_.x = std::min(reach_.x, placed.centre.x * side - across);
      reach_.y = std::max(reach_.y, placed.centre.x * side + across);
    }
  }
  for (int part = 0; part < kPuppetPartCount; ++part) {
    ui::UiRect* rect = rects_[part].get();
    ui::Image* image = images_[part].get();
    if (rect == nullptr || image == nullptr) continue;
    const PlacedPart& placed = layout[part];
    // The layout faces right; for the left side both x and the rotation change sign and the image
    // is mirrored.
    rect->anchoredPosition = {placed.centre.x * side, placed.centre.y};
    rect->sizeDelta = placed.size;
    image->rotation = placed.turn * kRadiansToDegrees * side;
    image->mirrored = side < 0;
    // Pictures carry their own colours, so they start from a white tint. Without them a far thigh
    // ends at 0.55 * 0.72, about 0.4 of the body colour.
    Color colour = pictured ? kNoTint : (part == kHead ? skin_ : body_);
    if (!pictured && is_leg(part)) colour = shaded(colour, 0.55f);
    if (kParts[part].back) colour = shaded(colour, kBackShade);
    if (is_arm(part)) colour = times(colour, arms);
    image->color = times(colour, flash);
  }
}

}  // namespace wf::fight
