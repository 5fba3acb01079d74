/*
 * Moves the capsule while the player is in water. enter saves the fog and turns root motion off,
 * so that the animation does not move the body too; swim then runs once per update, and leave
 * undoes both.
 */
#include "exploration/swimmer.h"

#include "exploration/locomotion_player.h"
#include "exploration/water.h"
#include "wf/core/object.h"
#include "wf/render/render_settings.h"

namespace game {

void Swimmer::enter(LocomotionPlayer& player, const wf::Object& zone) {
  // Entering a second zone while already swimming must not replace the saved dry fog with the fog
  // of the swim.
  if (!player.swimming) {
    if (const wf::render::RenderSettings* look = wf::render::RenderSettings::active()) {
      dryFog_ = {look->fogStartDistance, look->fogEndDistance, look->fogColor};
      haveDryFog_ = true;
    }
  }
  water_ = zone.get_component<Water>();
  player.swimming = true;
  player.set_root_motion(false);
}

void Swimmer::leave(LocomotionPlayer& player) {
  const bool was_swimming = player.swimming;
  player.swimming = false;
  player.set_root_motion(true);
  water_.reset();
  velocity_ = {0, 0, 0};
  if (!was_swimming || !haveDryFog_) return;
  if (wf::render::RenderSettings* look = wf::render::RenderSettings::active()) {
    look->fogStartDistance = dryFog_.start;
    look->fogEndDistance = dryFog_.end;
    look->fogColor = dryFog_.color;
  }
}

void Swimmer::swim(LocomotionPlayer& player, float vertical, bool rise, float dt) {
  wf::Transform& body = player.transform();
  // With gravity 1 an upright swimmer sinks at 1/3 unit a second; rising adds 1/2, a net climb of
  // 1/6.
  const float sink = player.gravity / 3;
  velocity_ = body.transform_direction({0, -sink, 2 * vertical});
  if (rise) velocity_ += wf::kUp * (player.gravity / 2);
  if (auto* capsule = player.capsule()) capsule->move(velocity_ * dt);
  const wf::vec3 at = body.position();
  if (rise && water_ && at.y >= water_->surface) {
    body.set_position({at.x, water_->surface, at.z});
  }
}

}  // namespace game
