/*
 * Turns a pointer press or an outside call into one launched stone. Both go through Throw, so the
 * same conditions bind them: a template is set, the player, if there is one, is alive and not
 * riding, and the cooldown has passed.
 */
#include "exploration/stone_thrower.h"

#include "exploration/locomotion_player.h"
#include "wf/core/engine.h"
#include "wf/core/object.h"
#include "wf/physics/rigid_body.h"

namespace game {

void StoneThrower::describe(wf::TypeBuilder<StoneThrower>& t) {
  t.field("stone", &StoneThrower::stone);
  t.field("speed", &StoneThrower::speed);
  t.field("lifetime", &StoneThrower::lifetime);
  t.field("cooldown", &StoneThrower::cooldown);
  t.method("Throw", &StoneThrower::Throw);
}
WF_REGISTER_COMPONENT(StoneThrower);

void StoneThrower::on_update() {
  if (wf::engine().input().pointer_down(0)) Throw();
}

void StoneThrower::Throw() {
  wf::Engine& engine = wf::engine();
  if (!stone) return;
  const auto* player = get_component<LocomotionPlayer>();
  if (player != nullptr && (!player->alive || player->ridingHorse)) return;
  const double now = engine.time().since_start();
  // A refused throw does not restart the wait: after a throw at 10.0 s with a cooldown of 0.4, one
  // at 10.3 is refused and one at 10.5 goes through.
  if (now - last_throw_ < cooldown) return;
  last_throw_ = now;
  const wf::Object* camera = engine.find_with_tag("MainCamera");
  const wf::vec3 aim = camera != nullptr ? camera->transform().forward() : transform().forward();
  const wf::vec3 from = transform().position() + wf::kUp * 1.5f + transform().forward() * 0.7f;
  wf::Object& thrown = engine.instantiate(*stone, from, wf::quat(1, 0, 0, 0));
  thrown.set_tag("bullet");
  if (auto* body = thrown.get_component<wf::physics::RigidBody>()) {
    // The lift tilts a level aim up by about 8.5 degrees; normalising afterwards keeps the release
    // speed at exactly `speed`.
    body->set_velocity(glm::normalize(aim + wf::kUp * 0.15f) * speed);
  }
  engine.destroy(thrown, lifetime);
  ++thrown_;
}

}  // namespace game
