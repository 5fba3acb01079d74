#include "character_motion.h"

#include <algorithm>
#include <cmath>

#include "bullet_math.h"
#include "collision_groups.h"
#include "world_state.h"

namespace wf::physics::detail {
namespace {

constexpr int kSlideIterations = 4;
constexpr int kRecoverIterations = 4;
constexpr float kMinMove = 1e-5f;
// Sweeps along or away from a surface (normal against motion above this)
// pass it by; otherwise a capsule resting on the floor could never move.
constexpr float kParallel = 1e-3f;
// Penetration below which no push-out happens.
constexpr float kPenetrationSlop = 1e-3f;
// How far above and beside a landing point the ground probe starts.
constexpr float kProbeHeight = 0.05f;
constexpr float kProbeInset = 0.01f;

const btVector3 kUp(0.0f, 1.0f, 0.0f);

bool blocks_controller(const btBroadphaseProxy* proxy, const btCollisionObject* self) {
  return (proxy->m_collisionFilterGroup & group::solid) != 0 &&
         static_cast<const btCollisionObject*>(proxy->m_clientObject) != self;
}

// Whether the collider met as `child` of `object` is on one of the layers
// the controller passes through.
bool passes(const btCollisionObject& object, int child, std::uint32_t pass_layers) {
  if (pass_layers == 0) return false;
  const ColliderRecord* c = WorldState::record_at(object, child);
  return c != nullptr && (pass_layers & (1u << static_cast<unsigned>(c->layer))) != 0;
}

// A compound's child index arrives as the triangle index.
int child_of(const btCollisionWorld::LocalShapeInfo* info) {
  return info != nullptr ? info->m_triangleIndex : -1;
}

class SweepCallback : public btCollisionWorld::ClosestConvexResultCallback {
 public:
  SweepCallback(const btCollisionObject* self, std::uint32_t pass_layers, const btVector3& from,
                const btVector3& to)
      : ClosestConvexResultCallback(from, to),
        self_(self),
        pass_layers_(pass_layers),
        direction_((to - from).normalized()) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return blocks_controller(proxy, self_);
  }

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result,
                           bool normal_in_world) override {
    if (passes(*result.m_hitCollisionObject, child_of(result.m_localShapeInfo), pass_layers_)) {
      return m_closestHitFraction;
    }
    const btVector3 normal =
        normal_in_world
            ? result.m_hitNormalLocal
            : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    if (normal.dot(direction_) > -kParallel) return m_closestHitFraction;
    return ClosestConvexResultCallback::addSingleResult(result, normal_in_world);
  }

 private:
  const btCollisionObject* self_;
  std::uint32_t pass_layers_;
  btVector3 direction_;
};

class ProbeCallback : public btCollisionWorld::ClosestRayResultCallback {
 public:
  ProbeCallback(const btCollisionObject* self, std::uint32_t pass_layers, const btVector3& from,
                const btVector3& to)
      : ClosestRayResultCallback(from, to), self_(self), pass_layers_(pass_layers) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return blocks_controller(proxy, self_);
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result,
                           bool normal_in_world) override {
    if (passes(*result.m_collisionObject, child_of(result.m_localShapeInfo), pass_layers_)) {
      return m_closestHitFraction;
    }
    return ClosestRayResultCallback::addSingleResult(result, normal_in_world);
  }

 private:
  const btCollisionObject* self_;
  std::uint32_t pass_layers_;
};

class PenetrationCallback : public btCollisionWorld::ContactResultCallback {
 public:
  PenetrationCallback(const btCollisionObject* self, std::uint32_t pass_layers)
      : self_(self), pass_layers_(pass_layers) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return blocks_controller(proxy, self_);
  }

  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* first, int,
                           int first_index, const btCollisionObjectWrapper* second, int,
                           int second_index) override {
    const bool self_first = first->getCollisionObject() == self_;
    const btCollisionObject& other = *(self_first ? second : first)->getCollisionObject();
    if (passes(other, self_first ? second_index : first_index, pass_layers_)) return 0.0f;
    const float depth = -point.getDistance();
    if (depth <= deepest) return 0.0f;
    deepest = depth;
    // The normal points from the second object towards the first.
    push = self_first ? point.m_normalWorldOnB : -point.m_normalWorldOnB;
    return 0.0f;
  }

  float deepest = kPenetrationSlop;
  btVector3 push{0.0f, 0.0f, 0.0f};

 private:
  const btCollisionObject* self_;
  std::uint32_t pass_layers_;
};

struct Hit {
  bool hit = false;
  float fraction = 1.0f;
  btVector3 normal{0.0f, 0.0f, 0.0f};
  btVector3 point{0.0f, 0.0f, 0.0f};
};

enum class Pass { rise, walk, descend };

class CharacterMotion {
 public:
  CharacterMotion(WorldState& state, ControllerRecord& controller, ColliderRecord& capsule)
      : state_(state),
        controller_(controller),
        capsule_(capsule),
        shape_(static_cast<const btConvexShape&>(*capsule.shape.shape)),
        min_walkable_y_(std::cos(glm::radians(controller.slope_limit_degrees))),
        skin_(controller.skin_width) {}

  MoveResult run(glm::vec3 motion) {
    btVector3 pos = to_bt(controller_.position + controller_.center);
    pos = recover(pos);
    foot_height_ = pos.y() - capsule_bottom_offset();

    MoveResult result;
    const float vertical = motion.y;
    const btVector3 horizontal(motion.x, 0.0f, motion.z);
    if (vertical > 0.0f) pos = slide(pos, kUp * vertical, Pass::rise, result);

    const bool walking = horizontal.length2() > kMinMove * kMinMove;
    const float fall = std::max(-vertical, 0.0f);
    float lift = 0.0f;
    if (walking && controller_.grounded && vertical <= 0.0f && controller_.step_offset > 0.0f) {
      lift = free_distance(pos, kUp * controller_.step_offset);
    }

    // A grounded walker also follows ground that falls away by up to the
    // step offset (down a slope or a stair), instead of hopping down it.
    const float snap = lift > 0.0f ? controller_.step_offset : 0.0f;
    MoveResult attempt = result;
    btVector3 end = slide(pos + kUp * lift, horizontal, Pass::walk, attempt);
    end = descend(end, lift + fall, snap, attempt);
    if (lift > 0.0f && !attempt.grounded) {
      attempt = result;
      end = slide(pos, horizontal, Pass::walk, attempt);
      end = descend(end, fall, snap, attempt);
    }
    if (!attempt.grounded) attempt.grounded = ground_below(end);

    controller_.position = to_glm(end) - controller_.center;
    controller_.grounded = attempt.grounded;
    state_.place_object(capsule_);
    return attempt;
  }

 private:
  float capsule_bottom_offset() const {
    const auto& capsule = static_cast<const btCapsuleShape&>(shape_);
    return capsule.getHalfHeight() + capsule.getRadius();
  }

  Hit sweep(const btVector3& from, const btVector3& motion) const {
    const btVector3 to = from + motion;
    SweepCallback callback(capsule_.object.get(), controller_.pass_layers, from, to);
    state_.world.convexSweepTest(&shape_, btTransform(btQuaternion::getIdentity(), from),
                                 btTransform(btQuaternion::getIdentity(), to), callback);
    if (!callback.hasHit()) return {};
    return {true, callback.m_closestHitFraction, callback.m_hitNormalWorld.normalized(),
            callback.m_hitPointWorld};
  }

  // How far the capsule can travel along `motion`, keeping its skin gap.
  float free_distance(const btVector3& from, const btVector3& motion) const {
    const float length = motion.length();
    const Hit hit = sweep(from, motion);
    if (!hit.hit) return length;
    return std::max(hit.fraction * length - skin_, 0.0f);
  }

  // A walkable contact normal is ground. So is the edge of a step no higher
  // than the step offset when the surface under the touch point is walkable:
  // the normal leans over there although the step's top is flat.
  bool walkable_ground(const Hit& hit) const {
    if (hit.normal.y() >= min_walkable_y_) return true;
    if (hit.point.y() - foot_height_ > controller_.step_offset + skin_) return false;
    btVector3 inset(-hit.normal.x(), 0.0f, -hit.normal.z());
    if (inset.length2() > 1e-8f) inset = inset.normalized() * kProbeInset;
    const btVector3 from = hit.point + inset + kUp * kProbeHeight;
    const btVector3 to = from - kUp * (2.0f * kProbeHeight);
    ProbeCallback probe(capsule_.object.get(), controller_.pass_layers, from, to);
    state_.world.rayTest(from, to, probe);
    return probe.hasHit() && probe.m_hitNormalWorld.normalized().y() >= min_walkable_y_;
  }

  // While walking, a walkable surface touched no higher than the step offset
  // is climbed along; anything else acts as an upright wall.
  bool climbable(const Hit& hit) const {
    return hit.normal.y() >= min_walkable_y_ &&
           hit.point.y() - foot_height_ <= controller_.step_offset + skin_;
  }

  btVector3 slide(btVector3 pos, btVector3 remaining, Pass pass, MoveResult& result) const {
    const btVector3 intended = remaining;
    for (int i = 0; i < kSlideIterations; ++i) {
      const float length = remaining.length();
      if (length < kMinMove) break;
      const Hit hit = sweep(pos, remaining);
      if (!hit.hit) {
        pos += remaining;
        break;
      }
      const btVector3 direction = remaining / length;
      const float travel = std::max(hit.fraction * length - skin_, 0.0f);
      pos += direction * travel;
      remaining = direction * (length - travel);

      btVector3 plane = hit.normal;
      if (pass == Pass::descend) {
        if (walkable_ground(hit)) {
          result.grounded = true;
          break;
        }
      } else if (pass == Pass::rise) {
        if (hit.normal.y() < 0.0f) result.hit_above = true;
      } else if (!climbable(hit)) {
        result.hit_sides = true;
        plane.setY(0.0f);
        if (plane.length2() < 1e-8f) break;
        plane.normalize();
      }
      remaining -= plane * remaining.dot(plane);
      // Never let a slide turn the capsule back against its intent.
      if (remaining.dot(intended) <= 0.0f) break;
    }
    return pos;
  }

  // Moves down by `distance`, or by up to `snap` more when that reaches
  // walkable ground; a walk off a higher ledge falls only by `distance`.
  btVector3 descend(const btVector3& from, float distance, float snap, MoveResult& result) const {
    if (snap > 0.0f) {
      MoveResult trial = result;
      const btVector3 end = slide(from, -kUp * (distance + snap), Pass::descend, trial);
      if (trial.grounded) {
        result = trial;
        return end;
      }
    }
    return slide(from, -kUp * distance, Pass::descend, result);
  }

  // Grounded also when resting within the skin gap with nothing left to fall.
  bool ground_below(const btVector3& pos) const {
    const Hit hit = sweep(pos, -kUp * (2.0f * skin_ + kMinMove));
    return hit.hit && walkable_ground(hit);
  }

  btVector3 recover(btVector3 pos) {
    for (int i = 0; i < kRecoverIterations; ++i) {
      capsule_.object->setWorldTransform(btTransform(btQuaternion::getIdentity(), pos));
      PenetrationCallback callback(capsule_.object.get(), controller_.pass_layers);
      state_.world.contactTest(capsule_.object.get(), callback);
      if (callback.deepest <= kPenetrationSlop) break;
      pos += callback.push * (callback.deepest + skin_);
    }
    return pos;
  }

  WorldState& state_;
  ControllerRecord& controller_;
  ColliderRecord& capsule_;
  const btConvexShape& shape_;
  float min_walkable_y_;
  float skin_;
  float foot_height_ = 0.0f;
};

}  // namespace

MoveResult move_character(WorldState& state, ControllerRecord& controller, ColliderRecord& capsule,
                          glm::vec3 motion) {
  if (!capsule.enabled) return {};
  return CharacterMotion(state, controller, capsule).run(motion);
}

}  // namespace wf::physics::detail
