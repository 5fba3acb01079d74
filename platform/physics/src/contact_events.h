#pragma once
// Hands the world's contact events to components.
//
// Trigger pairs are tracked by component, not by collider id in the world,
// so a collider that is re-added (it joined or left a body) keeps its
// pairs, and exits sent early (on disable) are never sent twice.

#include <set>
#include <utility>
#include <vector>

#include "wf/core/handle.h"
#include "wf/physics/physics_types.h"

namespace wf {
class Collider;
}

namespace wf::physics_detail {

class ContactEvents {
 public:
  // Delivers one step's events: exits of pairs no longer overlapping, then
  // enters and stays in the world's order, then collision entries.
  void deliver(const std::vector<PhysicsEvent>& events);
  // Sends at once the exits of every trigger pair `collider` is part of.
  void forget(const Collider& collider);

 private:
  using Pair = std::pair<Handle, Handle>;  // trigger, other
  std::set<Pair> touching_;
};

}  // namespace wf::physics_detail
