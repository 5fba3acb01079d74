// Scene queries of the physics server: rays, lines and sphere overlaps.

#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>

#include "bullet_math.h"
#include "collision_groups.h"
#include "wf/physics/physics_world.h"
#include "world_state.h"

namespace wf::physics {

using detail::ColliderRecord;
using detail::to_bt;
using detail::to_glm;
using detail::WorldState;

namespace {

// Upper limit for ray length: raycast clamps to it, so an infinite max_distance still gives Bullet
// a finite end point.
constexpr float kMaxQueryDistance = 100000.0f;

// The layer is a bit position in the mask: layer 3 passes a mask of 8 but not one of 7. It has to
// lie in 0 to 31, since a 32-bit shift beyond that is undefined.
bool on_layers(const ColliderRecord& c, std::uint32_t mask) {
  return (mask & (1u << static_cast<unsigned>(c.layer))) != 0;
}

// Whether `point` lies inside the collider met as `child` of `object`.
bool contains(const btCollisionObject& object, int child, const ColliderRecord& c,
              const btVector3& point) {
  // A standalone collider object already carries its shape offset in its world transform, as
  // place_object sets it. A body's transform is the body's own, so a compound child's local
  // transform is added; a body with a plain shape has that shape at its origin and needs nothing
  // more.
  btTransform frame = object.getWorldTransform();
  if (object.getUserIndex() == detail::body_object && object.getCollisionShape()->isCompound()) {
    frame =
        frame *
        static_cast<const btCompoundShape*>(object.getCollisionShape())->getChildTransform(child);
  }
  return detail::contains_local_point(*c.shape.shape, frame.invXform(point));
}

// Keeps the nearest accepted crossing of one rayTest. The collider pointer stays null until a hit
// is accepted, which is how raycast recognises a miss.
class RayCallback : public btCollisionWorld::RayResultCallback {
 public:
  RayCallback(const btVector3& from, std::uint32_t mask) : from_(from), mask_(mask) {}

  // Only the proxy's group is tested here. Layers wait until addSingleResult, because one body has
  // a single proxy while its colliders may sit on different layers.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return (proxy->m_collisionFilterGroup & detail::group::solid) != 0;
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result,
                           bool normal_in_world) override {
    // Crossings come in no particular order: only a nearer one can win.
    if (result.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
    // A compound's child index arrives as the triangle index.
    const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    // On a plain mesh or height field the child number is a real triangle index; record_at and
    // contains ignore it there because the shape is not a body's compound.
    const btCollisionObject& object = *result.m_collisionObject;
    const ColliderRecord* c = WorldState::record_at(object, child);
    // A refused hit leaves the closest fraction as it was, so a collider farther along can still
    // win. Colliders that contain the ray's start are refused too, which lets a ray leave the
    // shape it begins in.
    if (c == nullptr || !on_layers(*c, mask_) || contains(object, child, *c, from_)) {
      return m_closestHitFraction;
    }
    // Later crossings are measured against this fraction: after hits at 0.6 and then 0.3, one at
    // 0.5 is dropped. Bullet starts it at 1, so a crossing exactly at the ray's end does not
    // count.
    m_closestHitFraction = result.m_hitFraction;
    m_collisionObject = result.m_collisionObject;
    collider = c;
    // A local normal needs only the object's rotation; its position must not be applied to a
    // direction.
    normal = normal_in_world ? result.m_hitNormalLocal
                             : result.m_collisionObject->getWorldTransform().getBasis() *
                                   result.m_hitNormalLocal;
    return m_closestHitFraction;
  }

  const ColliderRecord* collider = nullptr;
  btVector3 normal{0.0f, 0.0f, 0.0f};

 private:
  btVector3 from_;
  std::uint32_t mask_;
};

// Gathers the ids of colliders that touch the probe during one contactTest. Ids rather than
// contacts are kept, since one collider can yield several contact points.
class OverlapCallback : public btCollisionWorld::ContactResultCallback {
 public:
  OverlapCallback(const WorldState& state, const btCollisionObject* probe, std::uint32_t mask,
                  bool include_triggers)
      : state_(state), probe_(probe), mask_(mask), include_triggers_(include_triggers) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const int wanted = include_triggers_ ? detail::group::everything : detail::group::solid;
    return (proxy->m_collisionFilterGroup & wanted) != 0;
  }

  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* first, int, int,
                           const btCollisionObjectWrapper* second, int, int) override {
    // Bullet also reports near misses with a positive distance; only touching or penetrating
    // points count as overlap.
    if (point.getDistance() > 0.0f) return 0.0f;
    // The probe may be either of the two wrappers, so the other side is found by comparing
    // objects.
    const btCollisionObjectWrapper* other = first->getCollisionObject() == probe_ ? second : first;
    // Children of a body's compound arrive wrapped with their own shape,
    // which carries the collider id.
    const btCollisionObject& object = *other->getCollisionObject();
    const auto id = static_cast<ColliderId>(object.getUserIndex() == detail::collider_object
                                                ? object.getUserIndex2()
                                                : other->getCollisionShape()->getUserIndex());
    const ColliderRecord* c = state_.find_collider(id);
    if (c != nullptr && on_layers(*c, mask_)) found.insert(id);
    return 0.0f;
  }

  // Being a set, it drops repeats and hands the ids to overlap_sphere in ascending order, whatever
  // order the contacts came in.
  std::set<ColliderId> found;

 private:
  const WorldState& state_;
  const btCollisionObject* probe_;
  std::uint32_t mask_;
  bool include_triggers_;
};

}  // namespace

// The direction need not be a unit vector: (0, 0, 5) with a max_distance of 10 ends 10 units along
// z. A hit at fraction 0.25 is then reported at distance 2.5. A max_distance of zero or less is a
// plain miss, not an error.
std::optional<RayHit> PhysicsWorld::raycast(glm::vec3 origin, glm::vec3 direction,
                                            float max_distance, std::uint32_t layer_mask) const {
  const float length = glm::length(direction);
  if (!std::isfinite(length) || length <= 0.0f || std::isnan(max_distance)) {
    throw std::invalid_argument("a ray needs a finite, non-zero direction");
  }
  // NaN has to be refused before this, because its comparisons are all false and clamp would pass
  // it on.
  const float distance = std::clamp(max_distance, 0.0f, kMaxQueryDistance);
  if (distance <= 0.0f) return std::nullopt;
  const btVector3 from = to_bt(origin);
  const btVector3 to = to_bt(origin + direction / length * distance);
  RayCallback callback(from, layer_mask);
  state_->world.rayTest(from, to, callback);
  if (callback.collider == nullptr) return std::nullopt;
  RayHit hit;
  hit.distance = callback.m_closestHitFraction * distance;
  hit.point = to_glm(from.lerp(to, callback.m_closestHitFraction));
  hit.normal = to_glm(callback.normal.normalized());
  hit.hit = state_->ref(*callback.collider);
  return hit;
}

std::optional<RayHit> PhysicsWorld::linecast(glm::vec3 from, glm::vec3 to,
                                             std::uint32_t layer_mask) const {
  const glm::vec3 delta = to - from;
  const float length = glm::length(delta);
  // Coinciding ends count as a miss here; passed on, they would make raycast throw for a zero
  // direction.
  if (length <= 0.0f) return std::nullopt;
  return raycast(from, delta, length, layer_mask);
}

std::vector<ColliderRef> PhysicsWorld::overlap_sphere(glm::vec3 center, float radius,
                                                      std::uint32_t layer_mask,
                                                      bool include_triggers) const {
  if (!std::isfinite(radius) || radius <= 0.0f) {
    throw std::invalid_argument("overlap radius must be positive");
  }
  btSphereShape sphere(radius);
  // The probe stays a local object that is never added to the world, so there is nothing to take
  // out afterwards.
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), to_bt(center)));
  OverlapCallback callback(*state_, &probe, layer_mask, include_triggers);
  state_->world.contactTest(&probe, callback);
  std::vector<ColliderRef> out;
  out.reserve(callback.found.size());
  for (const ColliderId id : callback.found) out.push_back(state_->ref(state_->collider(id)));
  return out;
}

}  // namespace wf::physics
