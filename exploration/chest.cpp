/*
 * Each frame measures the player's distance and moves the chest between closed and open, with the
 * clips only showing the change. `chestOpened` holds the lid's state and `empty` remembers that
 * the loot is out, so later openings play the clip but scatter nothing.
 */
#include "exploration/chest.h"

#include "wf/core/engine.h"
#include "wf/core/object.h"

namespace game {

namespace {
constexpr float kOpenReach = 2.0f;
constexpr float kCloseDistance = 3.0f;
constexpr float kScatterRadius = 4.0f;
}  // namespace

void Chest::describe(wf::TypeBuilder<Chest>& t) {
  t.field("loot", &Chest::loot);
  t.method("Spawning", &Chest::Spawning);
}
WF_REGISTER_COMPONENT(Chest);

void Chest::on_start() {
  objPlayer = wf::engine().find_with_tag("Player");
  clips_ = get_component<wf::animation::ClipPlayer>();
  if (!clips_) return;
  clips_->play("chestIdle");
  clips_->set_wrap_mode("chestClose", wf::animation::WrapMode::hold);
  clips_->set_wrap_mode("chestOpen", wf::animation::WrapMode::hold);
}

bool Chest::opens_from(wf::vec3 at) const {
  return !chestOpened && glm::distance(transform().position(), at) <= kOpenReach;
}

void Chest::on_update() {
  if (!objPlayer) return;  // no player in this scene
  const float d = glm::distance(transform().position(), objPlayer->transform().position());
  if (wf::engine().input().key_down(wf::Key::E) && opens_from(objPlayer->transform().position())) {
    if (clips_) clips_->cross_fade("chestOpen");
    chestOpened = true;
    if (!empty) {
      Spawning();
      empty = true;
    }
  }
  // Opening within 2 and closing beyond 3 leaves a gap: at 2.5 units the chest keeps its state, so
  // a player at the edge does not make it flap.
  if (d > kCloseDistance && chestOpened) {
    if (clips_) clips_->cross_fade("chestClose");
    chestOpened = false;
  }
}

void Chest::Spawning() {
  wf::Engine& engine = wf::engine();
  goldCount = engine.random().range(1, 10);
  const wf::vec3 at = transform().position();
  for (int i = 0; i < goldCount; ++i) {
    const wf::vec3 spot = at + engine.random().inside_unit_sphere() * kScatterRadius;
    // Only x and z of the drawn offset count, so the pieces appear at the chest's own height.
    if (loot) engine.instantiate(*loot, {spot.x, at.y, spot.z}, wf::quat(1, 0, 0, 0));
  }
}

}  // namespace game
