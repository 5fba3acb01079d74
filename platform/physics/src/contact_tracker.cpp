#include "contact_tracker.h"

#include <algorithm>

#include "bullet_math.h"
#include "room.h"
#include "world_state.h"

namespace wf::physics::detail {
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

void note(std::vector<Separation>& closest, std::uint32_t a, std::uint32_t b, float distance) {
  if (a == 0 || b == 0 || a == b) return;
  closest.push_back({std::minmax(a, b), distance});
}

// Fresh contact points of one object pair, per collider pair.
class PairTest : public btCollisionWorld::ContactResultCallback {
 public:
  explicit PairTest(std::vector<Separation>& closest) : closest_(closest) {
    m_closestDistanceThreshold = kStayDistance;
  }
  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* first, int, int,
                           const btCollisionObjectWrapper* second, int, int) override {
    note(closest_, collider_of(*first), collider_of(*second), point.getDistance());
    return 0.0f;
  }

 private:
  std::vector<Separation>& closest_;
};

bool is_trigger_object(const btCollisionObject& object) {
  return !object.hasContactResponse();
}

}  // namespace

bool ContactTracker::was_touching(const PairKey& key) const {
  const auto it = std::lower_bound(touching_.begin(), touching_.end(), key,
                                   [](const Pair& p, const PairKey& k) { return p.key < k; });
  return it != touching_.end() && it->key == key;
}

void ContactTracker::collect(WorldState& state, std::vector<PhysicsEvent>& out) {
  // Closest separation per collider pair. Solid pairs read the manifolds the
  // step left. A trigger pair's manifold keeps points that lose their meaning
  // as the two slide apart (nothing pushes them out of each other), so each
  // such object pair is tested afresh.
  std::vector<Separation>& closest = closest_;
  closest.clear();
  trigger_pairs_.clear();
  btCollisionDispatcher& dispatcher = state.dispatcher;
  // Room for as many points as the manifolds can hold, whether they hold
  // them this step or not: the pairs near enough to have a manifold change
  // far less from step to step than the points in them.
  const auto manifolds = static_cast<std::size_t>(dispatcher.getNumManifolds());
  make_room(closest, manifolds * MANIFOLD_CACHE_SIZE);
  for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
    const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(m);
    if (manifold.getNumContacts() == 0) continue;
    const btCollisionObject& body0 = *manifold.getBody0();
    const btCollisionObject& body1 = *manifold.getBody1();
    if (is_trigger_object(body0) || is_trigger_object(body1)) {
      trigger_pairs_.emplace_back(const_cast<btCollisionObject*>(&body0),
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
  std::sort(trigger_pairs_.begin(), trigger_pairs_.end());
  trigger_pairs_.erase(std::unique(trigger_pairs_.begin(), trigger_pairs_.end()),
                       trigger_pairs_.end());
  for (const auto& [a, b] : trigger_pairs_) {
    PairTest test(closest);
    state.world.contactPairTest(a, b, test);
  }
  // One entry per pair, at its closest.
  std::sort(closest.begin(), closest.end(), [](const Separation& a, const Separation& b) {
    return a.key < b.key || (a.key == b.key && a.distance < b.distance);
  });
  closest.erase(
      std::unique(closest.begin(), closest.end(),
                  [](const Separation& a, const Separation& b) { return a.key == b.key; }),
      closest.end());

  std::vector<Pair>& now = now_;
  now.clear();
  make_room(now, closest.size());
  for (const auto& [key, distance] : closest) {
    const ColliderRecord* first = state.find_collider(static_cast<ColliderId>(key.first));
    const ColliderRecord* second = state.find_collider(static_cast<ColliderId>(key.second));
    if (first == nullptr || second == nullptr) continue;
    const bool trigger = first->trigger || second->trigger;
    if (!trigger && !on_dynamic_body(state, *first) && !on_dynamic_body(state, *second)) continue;
    const float limit = was_touching(key) ? kStayDistance : kEnterDistance;
    if (distance > limit) continue;

    Pair pair{key, trigger, state.ref(*first), state.ref(*second)};
    if (trigger && !first->trigger) std::swap(pair.first, pair.second);
    if (!trigger) {
      const btVector3 difference =
          contact_velocity(state, *first) - contact_velocity(state, *second);
      pair.relative_speed = difference.length();
      pair.relative_velocity = to_glm(difference);
    }
    now.push_back(pair);
  }

  // Every pair touching now makes at most one event, and a trigger pair
  // that stopped touching one more.
  const auto leaving = std::count_if(touching_.begin(), touching_.end(),
                                     [](const Pair& pair) { return pair.trigger; });
  make_room(out, out.size() + now.size() + static_cast<std::size_t>(leaving));

  // Walk both sorted sets together so events come out in pair order.
  auto old_it = touching_.begin();
  auto new_it = now.begin();
  while (old_it != touching_.end() || new_it != now.end()) {
    const bool take_old =
        new_it == now.end() || (old_it != touching_.end() && old_it->key < new_it->key);
    const bool take_new =
        old_it == touching_.end() || (new_it != now.end() && new_it->key < old_it->key);
    if (take_old) {
      const Pair& pair = *old_it;
      if (pair.trigger) out.emplace_back(TriggerEvent{TriggerPhase::exit, pair.first, pair.second});
      ++old_it;
    } else if (take_new) {
      const Pair& pair = *new_it;
      if (pair.trigger) {
        out.emplace_back(TriggerEvent{TriggerPhase::enter, pair.first, pair.second});
      } else {
        out.emplace_back(
            CollisionEvent{pair.first, pair.second, pair.relative_speed, pair.relative_velocity});
      }
      ++new_it;
    } else {
      const Pair& pair = *new_it;
      if (pair.trigger) out.emplace_back(TriggerEvent{TriggerPhase::stay, pair.first, pair.second});
      ++old_it;
      ++new_it;
    }
  }
  touching_.swap(now);
}

}  // namespace wf::physics::detail
