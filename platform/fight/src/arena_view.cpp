#include "arena_view.h"

#include <string>

#include "canvas_blocks.h"

namespace wf::fight {

namespace {
constexpr float kPostSpacing = 300;
constexpr float kEdgeHeight = 10;

Color shaded(Color c, float k) {
  return {c.r * k, c.g * k, c.b * k, c.a};
}
}  // namespace

void ArenaView::build(Object& arena, const StageInfo* stage,
                      const std::array<const FighterInfo*, 2>& fighters, float stage_width) {
  const StageInfo fallback;
  const StageInfo& look = stage != nullptr ? *stage : fallback;

  Object& sky = make_child(arena, "Sky");
  stretch(sky);
  colour_block(sky, look.skyColor).picture = look.backdrop;

  Object& world = make_child(arena, "World");
  pin(world, {0, 0}, {0, 0}, {0, 0}, {stage_width, 720});
  world_ = &world;

  Object& ground = make_child(world, "Ground");
  pin(ground, {0, 0}, {0, 0}, {0, 0}, {stage_width, kGroundHeight});
  colour_block(ground, look.groundColor);
  Object& edge = make_child(world, "GroundEdge");
  pin(edge, {0, 0}, {0, 0}, {0, kGroundHeight - kEdgeHeight}, {stage_width, kEdgeHeight});
  colour_block(edge, shaded(look.groundColor, 1.3f));
  for (float x = kPostSpacing; x < stage_width; x += kPostSpacing) {
    Object& post = make_child(world, "Post" + std::to_string(static_cast<int>(x)));
    pin(post, {0, 0}, {0.5f, 0}, {x, kGroundHeight}, {12, 60});
    colour_block(post, shaded(look.groundColor, 0.7f));
  }

  for (int side = 0; side < 2; ++side) {
    FighterPuppet& puppet = puppets_[static_cast<std::size_t>(side)];
    puppet.build(world, side == 0 ? "Player1" : "Player2", {0, 0});
    if (const FighterInfo* f = fighters[static_cast<std::size_t>(side)]) puppet.set_look(*f);
  }
}

void ArenaView::update(const Duel& duel, float view_left, float dt,
                       const std::array<PuppetMood, 2>& moods) {
  if (Object* world = world_.get()) {
    if (auto* rect = world->get_component<UiRect>()) rect->anchoredPosition = {-view_left, 0};
  }
  for (int side = 0; side < 2; ++side) {
    const FighterState& f = duel.fighter(side);
    FighterPuppet& puppet = puppets_[static_cast<std::size_t>(side)];
    puppet.place({f.x, kGroundHeight + f.y});
    puppet.update(f, dt, moods[static_cast<std::size_t>(side)]);
  }
}

}  // namespace wf::fight
