#pragma once
// A hostile creature's sight: the sphere trigger on its object finds what is
// near; only for the player inside it does the sensor test the cone of view
// and cast the line of sight, which the first collider along it (a wall)
// blocks. Once seen the player stays seen until it leaves the sphere.

#include "wf/core/component.h"
#include "wf/core/reflect.h"
#include "wf/physics/collider.h"

namespace game {

class Enemy;

class EnemySences : public wf::Component {
 public:
  WF_COMPONENT_TYPE(EnemySences)

  float fieldOfViewAngle = 110;  // full opening of the cone, degrees
  bool playerInSight = false;
  wf::Ref<Enemy> enemyScript;

  void on_start() override;
  void on_trigger_stay(wf::physics::Collider& other) override;
  void on_trigger_exit(wf::physics::Collider& other) override;

 private:
  wf::Ref<wf::physics::SphereCollider> col;  // its radius is the length of the sight ray
  wf::ObjectRef player;
};

}  // namespace game
