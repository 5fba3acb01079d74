/*
 * Sets playerInSight once the player is noticed. A collider inside the trigger passes cheap tests
 * first (living creature, the right object, the cone) and only then costs a ray cast. The flag is
 * a latch: a later blocked ray leaves it set, and in this class only the player's exit from the
 * sphere clears it.
 */
#include "creatures/enemy_sences.h"

#include <algorithm>
#include <cmath>

#include "creatures/enemy.h"
#include "creatures/hit_detector.h"
#include "wf/core/engine.h"
#include "wf/core/log.h"
#include "wf/core/object.h"
#include "wf/physics/physics_system.h"

namespace game {

void EnemySences::describe(wf::TypeBuilder<EnemySences>& t) {
  t.field("fieldOfViewAngle", &EnemySences::fieldOfViewAngle);
  t.field("playerInSight", &EnemySences::playerInSight);
  t.field("enemyScript", &EnemySences::enemyScript);
}
WF_REGISTER_COMPONENT(EnemySences);

namespace {
// A vector without length gives 0 instead of a division by zero. The clamp holds rounding results
// such as 1.0000001 inside the domain of acos, which would otherwise return NaN.
float degrees_between(wf::vec3 a, wf::vec3 b) {
  const float lengths = glm::length(a) * glm::length(b);
  if (lengths <= 0) return 0;
  return glm::degrees(std::acos(std::clamp(glm::dot(a, b) / lengths, -1.0f, 1.0f)));
}
}  // namespace

void EnemySences::on_start() {
  enemyScript = get_component<Enemy>();
  col = get_component<wf::physics::SphereCollider>();
  player = wf::engine().find_with_tag("Player");
}

void EnemySences::on_trigger_stay(wf::physics::Collider& other) {
  if (enemyScript && !enemyScript->alive) return;
  if (!player || &other.object() != player.get()) return;
  const wf::vec3 direction = other.transform().position() - transform().position();
  // The opening is halved because the angle is measured from the forward axis: at 110 a player 50
  // degrees to the side passes, one at 60 does not.
  if (degrees_between(direction, transform().forward()) >= fieldOfViewAngle * 0.5f) return;
  if (!col || glm::length(direction) <= 0) return;
  // The ray starts one unit up but keeps the direction between the two positions, so it runs
  // parallel to the line joining them.
  const wf::vec3 origin = transform().position() + transform().up();
  // Its own body, or another creature's, does not hide the player.
  const auto hit = wf::physics::raycast(origin, glm::normalize(direction), col->radius,
                                        wf::physics::all_layers & ~(1u << kBodyPartLayer));
  if (!hit) return;
  // The blue debug line from the origin to the hit point has no drawing here.
  if (hit->collider->object().compare_tag("Player")) {
    playerInSight = true;
    wf::log::info("I SEE U!!!");
  }
}

void EnemySences::on_trigger_exit(wf::physics::Collider& other) {
  if (player && &other.object() == player.get()) playerInSight = false;
}

}  // namespace game
