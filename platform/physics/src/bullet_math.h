/*
 * Copies components one by one between the two libraries, with no change of axes or units.
 */
#pragma once
// Conversions between the public GLM types and Bullet's.

#include <LinearMath/btTransform.h>

#include "wf/physics/physics_types.h"

namespace wf::physics::detail {

inline btVector3 to_bt(glm::vec3 v) {
  return {v.x, v.y, v.z};
}
inline glm::vec3 to_glm(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}

// GLM's constructor takes w first, Bullet's takes it last: the identity {1, 0, 0, 0} becomes (0,
// 0, 0, 1).
inline btQuaternion to_bt(const glm::quat& q) {
  return {q.x, q.y, q.z, q.w};
}
inline glm::quat to_glm(const btQuaternion& q) {
  return {q.w(), q.x(), q.y(), q.z()};
}

inline btTransform to_bt(const Pose& pose) {
  return btTransform(to_bt(pose.rotation), to_bt(pose.position));
}
inline Pose to_pose(const btTransform& t) {
  return {to_glm(t.getOrigin()), to_glm(t.getRotation())};
}

}  // namespace wf::physics::detail
