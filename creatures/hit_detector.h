#pragma once
// A hostile creature's body part: a stone tagged "bullet" that strikes it
// costs the creature 20 points (a hit reaction and sound, and an attack on
// the thrower) or, on the head, 100 points silently; the part itself
// striking a physical object faster than `maxSpeed` kills the creature.

#include "wf/core/component.h"
#include "wf/core/reflect.h"
#include "wf/physics/collision.h"

namespace game {

class Enemy;

// The collider layer of a creature's body parts. Its sight passes through
// them, and so does the capsule at its feet (the scene sets its pass layers).
inline constexpr int kBodyPartLayer = 8;

class HitDetector : public wf::Component {
 public:
  WF_COMPONENT_TYPE(HitDetector)

  bool thisIsHead = false;

  void on_start() override;
  void on_collision(const wf::physics::Collision& collision) override;

 private:
  wf::Ref<Enemy> enemyScript;
  wf::ObjectRef EnemyObj;
  float maxSpeed = 50;  // units per second
};

}  // namespace game
