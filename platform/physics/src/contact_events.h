#pragma once
// Hands the world's contact events to components.
//
// Trigger pairs are tracked by component, not by collider id in the world,
// so a collider that is re-added (it joined or left a body) keeps its
// pairs, and exits sent early (on disable) are never sent twice.

#include <utility>
#include <vector>

#include "wf/core/handle.h"
#include "wf/physics/physics_types.h"

namespace wf::physics {
class Collider;
}

namespace wf::physics::detail {

class ContactEvents {
 public:
  // Delivers one step's events: exits of pairs no longer overlapping, then
  // enters and stays in the world's order, then collision entries.
  void deliver(const std::vector<PhysicsEvent>& events);
  // Sends at once the exits of every trigger pair `collider` is part of.
  void forget(const Collider& collider);

 private:
  using Pair = std::pair<Handle, Handle>;  // trigger, other
  bool touching(const Pair& pair) const;

  // Sorted. Kept between steps with the scratch lists, so that a steady
  // step allocates nothing.
  std::vector<Pair> touching_;
  std::vector<Pair> now_;
  std::vector<std::pair<Pair, TriggerPhase>> overlaps_;
  std::vector<const CollisionEvent*> collisions_;
  std::vector<Pair> exits_;
};

}  // namespace wf::physics::detail
