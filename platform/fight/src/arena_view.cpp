#include "arena_view.h"

#include <algorithm>
#include <string>

#include "canvas_blocks.h"

namespace wf::fight::detail {

namespace {
constexpr float kPostSpacing = 300;
constexpr float kEdgeHeight = 10;
constexpr float kViewWidth = 1280;  // stage units across a 16:9 view
constexpr float kViewHeight = 720;
// The layers start this far left of the view's left edge, and the ground
// reaches this far past the stage's ends: the camera goes past an end to
// hold a fighter standing there, inside the safe area.
constexpr float kSideMargin = 320;

// A layer sliding at `share` of the camera's travel over the stage: wide
// enough to reach the right edge of a view `view` units wide wherever the
// camera is (on 16:9, a margin past each side).
float layer_width(float stage_width, float share, float view) {
  return kSideMargin + view * (1 - share) + std::max(stage_width, view) * share + kSideMargin;
}

Color shaded(Color c, float k) {
  return {c.r * k, c.g * k, c.b * k, c.a};
}
}  // namespace

void ArenaView::build(Object& arena, const StageInfo* stage,
                      const std::array<const FighterInfo*, 2>& fighters, float stage_width,
                      const SparkLooks& sparks) {
  const StageInfo fallback;
  const StageInfo& look = stage != nullptr ? *stage : fallback;

  Object& sky = ui::make_child(arena, "Sky");
  ui::stretch(sky);
  colour_block(sky, look.skyColor).picture = look.backdrop;

  const auto layer = [&](const char* name, const Asset<ui::Picture>& picture, float share) {
    if (picture.empty()) return ObjectRef{};
    Object& made = ui::make_child(arena, name);
    ui::pin(made, {0, 0}, {0, 0}, {-kSideMargin, kGroundHeight},
            {layer_width(stage_width, share, kViewWidth), kViewHeight - kGroundHeight});
    colour_block(made, {1, 1, 1, 1}).picture = picture;
    return ObjectRef(&made);
  };
  far_ = layer("Far", look.farLayer, kFarShare);
  near_ = layer("Near", look.nearLayer, kNearShare);

  stage_width_ = stage_width;
  Object& world = ui::make_child(arena, "World");
  ui::pin(world, {0, 0}, {0, 0}, {0, 0}, {stage_width, kViewHeight});
  world_ = &world;

  Object& ground = ui::make_child(world, "Ground");
  ui::pin(ground, {0, 0}, {0, 0}, {-kSideMargin, 0},
          {stage_width + 2 * kSideMargin, kGroundHeight});
  ground_ = &ground;
  if (!look.groundPicture.empty()) {
    colour_block(ground, {1, 1, 1, 1}).picture = look.groundPicture;
  } else {
    colour_block(ground, look.groundColor);
    add_plain_ground(world, look.groundColor, stage_width);
  }

  for (int side = 0; side < 2; ++side) {
    FighterPuppet& puppet = puppets_[static_cast<std::size_t>(side)];
    puppet.build(world, side == 0 ? "Player1" : "Player2", {0, 0});
    if (const FighterInfo* f = fighters[static_cast<std::size_t>(side)]) puppet.set_look(*f);
  }
  effects_.build(world, sparks);
}

void ArenaView::add_plain_ground(Object& world, Color colour, float stage_width) {
  Object& edge = ui::make_child(world, "GroundEdge");
  ui::pin(edge, {0, 0}, {0, 0}, {-kSideMargin, kGroundHeight - kEdgeHeight},
          {stage_width + 2 * kSideMargin, kEdgeHeight});
  colour_block(edge, shaded(colour, 1.3f));
  for (float x = kPostSpacing; x < stage_width; x += kPostSpacing) {
    Object& post = ui::make_child(world, "Post" + std::to_string(static_cast<int>(x)));
    ui::pin(post, {0, 0}, {0.5f, 0}, {x, kGroundHeight}, {12, 60});
    colour_block(post, shaded(colour, 0.7f));
  }
}

void ArenaView::update(const Duel& duel, float dt, const std::array<PuppetMood, 2>& moods) {
  for (int side = 0; side < 2; ++side) {
    const FighterState& f = duel.fighter(side);
    FighterPuppet& puppet = puppets_[static_cast<std::size_t>(side)];
    puppet.place({f.x, kGroundHeight + f.y});
    puppet.update(f, dt, moods[static_cast<std::size_t>(side)]);
  }
}

vec2 ArenaView::fighters_span() const {
  vec2 span{0, 0};
  for (std::size_t side = 0; side < 2; ++side) {
    const FighterPuppet& puppet = puppets_[side];
    const vec2 reach = vec2(puppet.position().x) + puppet.drawn_reach();
    span = side == 0 ? reach : vec2(std::min(span.x, reach.x), std::max(span.y, reach.y));
  }
  return span;
}

void ArenaView::slide(float view_left) {
  const auto slide = [this](const ObjectRef& layer, vec2 position, float share) {
    if (Object* object = layer.get()) {
      if (auto* rect = object->get_component<ui::UiRect>()) {
        rect->anchoredPosition = position;
        rect->sizeDelta = {layer_width(stage_width_, share, view_width_),
                           kViewHeight - kGroundHeight};
      }
    }
  };
  // The shake throws the near layer and the world; the far layer stays.
  const vec2 shake = effects_.shake_offset();
  slide(far_, {-kSideMargin - view_left * kFarShare, ground_line()}, kFarShare);
  slide(near_, vec2(-kSideMargin - view_left * kNearShare, ground_line()) + shake * 0.5f,
        kNearShare);
  if (Object* world = world_.get()) {
    if (auto* rect = world->get_component<ui::UiRect>())
      rect->anchoredPosition = vec2(-view_left, lift_) + shake;
  }
  if (Object* ground = ground_.get()) {
    if (auto* rect = ground->get_component<ui::UiRect>()) {
      rect->anchoredPosition.y = -lift_;
      rect->sizeDelta.y = ground_line();
    }
  }
}

}  // namespace wf::fight::detail
