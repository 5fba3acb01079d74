#pragma once
// Turns Bullet's contacts into enter/stay/exit trigger events and collision
// entries by comparing each step's touching pairs with the last.

#include <btBulletCollisionCommon.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "wf/physics/physics_types.h"

namespace wf::physics::detail {

struct WorldState;

using PairKey = std::pair<std::uint32_t, std::uint32_t>;  // collider ids, lower first

// How close one pair of colliders came in a step.
struct Separation {
  PairKey key;
  float distance = 0.0f;
};

class ContactTracker {
 public:
  // Reads the contacts left by the step just run and appends its events.
  void collect(WorldState& state, std::vector<PhysicsEvent>& out);

 private:
  struct Pair {
    PairKey key;
    bool trigger = false;
    ColliderRef first;  // the trigger, for a trigger pair
    ColliderRef second;
    float relative_speed = 0.0f;
    glm::vec3 relative_velocity{0.0f};
  };
  bool was_touching(const PairKey& key) const;

  // Sorted by key. Kept between steps, with the scratch lists below, so
  // that a steady step allocates nothing.
  std::vector<Pair> touching_;
  std::vector<Pair> now_;
  std::vector<Separation> closest_;
  std::vector<std::pair<btCollisionObject*, btCollisionObject*>> trigger_pairs_;
};

}  // namespace wf::physics::detail
