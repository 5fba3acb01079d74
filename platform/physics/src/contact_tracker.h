#pragma once
// Turns Bullet's contacts into enter/stay/exit trigger events and collision
// entries by comparing each step's touching pairs with the last.

#include <wf/physics/physics_types.h>

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace wf::physics_detail {

struct WorldState;

class ContactTracker {
 public:
  // Reads the contacts left by the step just run and appends its events.
  void collect(WorldState& state, std::vector<PhysicsEvent>& out);

 private:
  using PairKey = std::pair<std::uint32_t, std::uint32_t>;  // lower id first
  struct Pair {
    bool trigger = false;
    ColliderRef first;  // the trigger, for a trigger pair
    ColliderRef second;
    float relative_speed = 0.0f;
  };
  std::map<PairKey, Pair> touching_;
};

}  // namespace wf::physics_detail
