/*
 * Turns collisions of one body part into damage, a reaction or death for the creature at the root
 * of its hierarchy. The struck velocity is handed over before health drops or Die is called, so it
 * is in place when the rag doll needs it. The stone is handled first, then the part's own speed.
 */
#include "creatures/hit_detector.h"

#include "creatures/enemy.h"
#include "wf/animation/state_machine.h"
#include "wf/core/object.h"
#include "wf/physics/rigid_body.h"

namespace game {

void HitDetector::describe(wf::TypeBuilder<HitDetector>& t) {
  t.field("thisIsHead", &HitDetector::thisIsHead);
}
WF_REGISTER_COMPONENT(HitDetector);

namespace {
// The part's velocity after a stone's blow, had it been free: its own
// velocity plus its share of the stone's momentum (a blow that sticks).
wf::vec3 struck_velocity(const wf::physics::RigidBody* part, const wf::physics::Collision& blow) {
  // A stone of mass 1 arriving at a relative 12 units per second on a part of mass 3 adds 12 * 1 /
  // (1 + 3) = 3. If either body is missing there are no masses to share, and the part's own
  // velocity stands.
  const wf::vec3 own = part != nullptr ? part->velocity() : wf::vec3(0);
  if (part == nullptr || blow.rigid_body == nullptr) return own;
  const float stone = blow.rigid_body->mass;
  return own + blow.relative_velocity * (stone / (stone + part->mass));
}
}  // namespace

void HitDetector::on_start() {
  EnemyObj = &object().root();
  enemyScript = EnemyObj->get_component<Enemy>();
}

void HitDetector::on_collision(const wf::physics::Collision& collision) {
  Enemy* enemy = enemyScript.get();
  if (enemy == nullptr || !enemy->alive) return;
  if (collision.object == nullptr) return;
  const wf::physics::RigidBody* own = get_component<wf::physics::RigidBody>();
  if (collision.object->compare_tag("bullet")) {
    enemy->part_struck(struck_velocity(own, collision));
    if (thisIsHead) {
      enemy->health -= 100;
    } else {
      enemy->health -= 20;
      if (auto* animator = EnemyObj->get_component<wf::animation::AnimationStateMachine>())
        animator->set_trigger("Hited");
      enemy->EnemySounds();
      // The roar is cut short, so aggro, which covers the time up to the attack, is cleared with
      // it. A creature that feeds or rests keeps its state.
      if (enemy->state == Enemy::State::Aggro) {
        enemy->aggro = false;
        enemy->state = Enemy::State::Attack;
      }
      if (enemy->state == Enemy::State::Idle || enemy->state == Enemy::State::Patrol)
        enemy->state = Enemy::State::Attack;
    }
  }
  // Needs a rigid body on the other side too. If a stone caused this collision, the part's own
  // velocity replaces the one computed above.
  if (collision.rigid_body != nullptr && own != nullptr && own->speed() > maxSpeed) {
    enemy->part_struck(own->velocity());
    enemy->Die();
  }
}

}  // namespace game
