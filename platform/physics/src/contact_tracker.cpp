#include "contact_tracker.h"

#include <algorithm>
#include <set>

#include "world_state.h"

namespace wf::physics_detail {
namespace {

// A pair starts touching at this separation and keeps touching up to the
// larger one, so resting contacts that jitter around zero do not flicker.
constexpr float kEnterDistance = 0.005f;
constexpr float kStayDistance = 0.02f;

bool on_dynamic_body(const WorldState& state, const ColliderRecord& c) {
  return c.body != BodyId::none && !state.body(c.body).kinematic;
}

btVector3 contact_velocity(const WorldState& state, const ColliderRecord& c) {
  if (c.body == BodyId::none) return btVector3(0.0f, 0.0f, 0.0f);
  return state.body(c.body).contact_velocity;
}

// The collider of one side of a reported contact point: children of a body's
// compound arrive wrapped with their own shape, which carries the id.
std::uint32_t collider_of(const btCollisionObjectWrapper& side) {
  const btCollisionObject& object = *side.getCollisionObject();
  const int id = object.getUserIndex() == collider_object
                     ? object.getUserIndex2()
                     : side.getCollisionShape()->getUserIndex();
  return id > 0 ? static_cast<std::uint32_t>(id) : 0;
}

using Separations = std::map<std::pair<std::uint32_t, std::uint32_t>, float>;

void note(Separations& closest, std::uint32_t a, std::uint32_t b, float distance) {
  if (a == 0 || b == 0 || a == b) return;
  const auto [it, inserted] = closest.try_emplace(std::minmax(a, b), distance);
  if (!inserted) it->second = std::min(it->second, distance);
}

// Fresh contact points of one object pair, per collider pair.
class PairTest : public btCollisionWorld::ContactResultCallback {
 public:
  explicit PairTest(Separations& closest) : closest_(closest) {
    m_closestDistanceThreshold = kStayDistance;
  }
  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* first, int, int,
                           const btCollisionObjectWrapper* second, int, int) override {
    note(closest_, collider_of(*first), collider_of(*second), point.getDistance());
    return 0.0f;
  }

 private:
  Separations& closest_;
};

bool is_trigger_object(const btCollisionObject& object) {
  return !object.hasContactResponse();
}

}  // namespace

void ContactTracker::collect(WorldState& state, std::vector<PhysicsEvent>& out) {
  // Closest separation per collider pair. Solid pairs read the manifolds the
  // step left. A trigger pair's manifold keeps points that lose their meaning
  // as the two slide apart (nothing pushes them out of each other), so each
  // such object pair is tested afresh.
  Separations closest;
  std::set<std::pair<btCollisionObject*, btCollisionObject*>> trigger_pairs;
  btCollisionDispatcher& dispatcher = state.dispatcher;
  for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
    const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(m);
    if (manifold.getNumContacts() == 0) continue;
    const btCollisionObject& body0 = *manifold.getBody0();
    const btCollisionObject& body1 = *manifold.getBody1();
    if (is_trigger_object(body0) || is_trigger_object(body1)) {
      trigger_pairs.emplace(const_cast<btCollisionObject*>(&body0),
                            const_cast<btCollisionObject*>(&body1));
      continue;
    }
    for (int p = 0; p < manifold.getNumContacts(); ++p) {
      const btManifoldPoint& point = manifold.getContactPoint(p);
      note(closest, static_cast<std::uint32_t>(state.collider_at(body0, point.m_index0)),
           static_cast<std::uint32_t>(state.collider_at(body1, point.m_index1)),
           point.getDistance());
    }
  }
  for (const auto& [a, b] : trigger_pairs) {
    PairTest test(closest);
    state.world.contactPairTest(a, b, test);
  }

  std::map<PairKey, Pair> now;
  for (const auto& [key, distance] : closest) {
    const ColliderRecord* first = state.find_collider(static_cast<ColliderId>(key.first));
    const ColliderRecord* second = state.find_collider(static_cast<ColliderId>(key.second));
    if (first == nullptr || second == nullptr) continue;
    const bool trigger = first->trigger || second->trigger;
    if (!trigger && !on_dynamic_body(state, *first) && !on_dynamic_body(state, *second)) continue;
    const float limit = touching_.contains(key) ? kStayDistance : kEnterDistance;
    if (distance > limit) continue;

    Pair pair{trigger, state.ref(*first), state.ref(*second)};
    if (trigger && !first->trigger) std::swap(pair.first, pair.second);
    if (!trigger) {
      pair.relative_speed =
          (contact_velocity(state, *first) - contact_velocity(state, *second)).length();
    }
    now.emplace(key, pair);
  }

  // Walk both sorted sets together so events come out in pair order.
  auto old_it = touching_.begin();
  auto new_it = now.begin();
  while (old_it != touching_.end() || new_it != now.end()) {
    const bool take_old =
        new_it == now.end() || (old_it != touching_.end() && old_it->first < new_it->first);
    const bool take_new =
        old_it == touching_.end() || (new_it != now.end() && new_it->first < old_it->first);
    if (take_old) {
      const Pair& pair = old_it->second;
      if (pair.trigger) out.emplace_back(TriggerEvent{TriggerPhase::exit, pair.first, pair.second});
      ++old_it;
    } else if (take_new) {
      const Pair& pair = new_it->second;
      if (pair.trigger) {
        out.emplace_back(TriggerEvent{TriggerPhase::enter, pair.first, pair.second});
      } else {
        out.emplace_back(CollisionEvent{pair.first, pair.second, pair.relative_speed});
      }
      ++new_it;
    } else {
      const Pair& pair = new_it->second;
      if (pair.trigger) out.emplace_back(TriggerEvent{TriggerPhase::stay, pair.first, pair.second});
      ++old_it;
      ++new_it;
    }
  }
  touching_ = std::move(now);
}

}  // namespace wf::physics_detail
