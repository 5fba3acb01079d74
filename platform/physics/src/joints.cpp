/*
 * Ties two bodies together with a Bullet hinge or cone-twist constraint and takes it away again.
 * One world-space frame is built from the anchor and axis, then stored relative to each body, so
 * the two halves coincide when the joint is made. The joint record owns the constraint while the
 * Bullet world holds a bare pointer to it, so the world must let go first.
 */
#include <cmath>
#include <glm/geometric.hpp>
#include <stdexcept>

#include "bullet_math.h"
#include "wf/physics/physics_world.h"
#include "world_state.h"

namespace wf::physics {

using detail::to_bt;
using detail::to_glm;

namespace {

// A frame at `anchor` whose x axis runs along `axis`: Bullet twists cone
// joints about x and turns hinges about z, so hinges get their own frame.
btTransform anchor_frame(glm::vec3 anchor, glm::vec3 axis, JointKind kind) {
  // The shortest turn from the local axis to `axis`: a hinge along (0, 1, 0) takes z to y by a
  // quarter turn about -x.
  const btVector3 along = to_bt(glm::normalize(axis));
  const btVector3 local = kind == JointKind::hinge ? btVector3(0, 0, 1) : btVector3(1, 0, 0);
  return btTransform(shortestArcQuat(local, along), to_bt(anchor));
}

float radians(float degrees) {
  return glm::radians(degrees);
}

bool finite(glm::vec3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

JointId PhysicsWorld::add_joint(const JointDesc& desc) {
  if (desc.body == desc.connected) throw std::invalid_argument("a joint needs two bodies");
  detail::BodyRecord& body = state_->body(desc.body);
  detail::BodyRecord& connected = state_->body(desc.connected);
  // One length covers every component: a NaN, an infinity or an overflow makes it non-finite, and
  // a zero axis could not be normalized.
  const float axis_length = glm::length(desc.axis);
  if (!finite(desc.anchor) || !std::isfinite(axis_length) || axis_length <= 0.0f) {
    throw std::invalid_argument("a joint needs a finite anchor and a non-zero axis");
  }
  const btTransform frame = anchor_frame(desc.anchor, desc.axis, desc.kind);
  // Uses the poses the bodies have now, so limits are measured from this moment's arrangement.
  const btTransform in_body = body.rigid->getWorldTransform().inverse() * frame;
  const btTransform in_connected = connected.rigid->getWorldTransform().inverse() * frame;

  detail::JointRecord record;
  record.id = static_cast<JointId>(state_->next_joint++);
  record.body = desc.body;
  record.connected = desc.connected;
  if (desc.kind == JointKind::hinge) {
    auto hinge =
        std::make_unique<btHingeConstraint>(*body.rigid, *connected.rigid, in_body, in_connected);
    hinge->setLimit(radians(desc.low_limit_degrees), radians(desc.high_limit_degrees));
    record.constraint = std::move(hinge);
  } else {
    auto cone = std::make_unique<btConeTwistConstraint>(*body.rigid, *connected.rigid, in_body,
                                                        in_connected);
    const float swing = radians(desc.swing_limit_degrees);
    // Equal swing spans give a round cone; 45 degrees becomes about 0.785 radians.
    cone->setLimit(swing, swing, radians(desc.twist_limit_degrees));
    record.constraint = std::move(cone);
  }
  // Limbs are light beside what they hang from; extra iterations keep them
  // from stretching away from their anchors on a hard landing.
  record.constraint->setOverrideNumSolverIterations(30);
  // `true` stops the two joined bodies from colliding with each other.
  state_->world.addConstraint(record.constraint.get(), true);
  const JointId id = record.id;
  state_->joints.emplace(id, std::move(record));
  return id;
}

void PhysicsWorld::remove_joint(JointId id) {
  detail::JointRecord& joint = state_->joint(id);
  state_->world.removeConstraint(joint.constraint.get());
  // Sleeping bodies would otherwise go on hanging where the joint held them.
  joint.constraint->getRigidBodyA().activate(true);
  joint.constraint->getRigidBodyB().activate(true);
  state_->joints.erase(id);
}

bool PhysicsWorld::has_joint(JointId id) const {
  return state_->joints.contains(id);
}

// Gives the anchor as each body carries it; the distance between the two points is how far the
// joint has been pulled apart.
std::pair<glm::vec3, glm::vec3> PhysicsWorld::joint_anchors(JointId id) const {
  const detail::JointRecord& joint = state_->joint(id);
  const btTypedConstraint& c = *joint.constraint;
  btTransform a;
  btTransform b;
  if (const auto* hinge = dynamic_cast<const btHingeConstraint*>(&c)) {
    a = hinge->getAFrame();
    b = hinge->getBFrame();
  } else {
    // add_joint makes just these two kinds, so what is not a hinge is a cone.
    const auto& cone = static_cast<const btConeTwistConstraint&>(c);
    a = cone.getAFrame();
    b = cone.getBFrame();
  }
  return {to_glm((c.getRigidBodyA().getWorldTransform() * a).getOrigin()),
          to_glm((c.getRigidBodyB().getWorldTransform() * b).getOrigin())};
}

}  // namespace wf::physics
