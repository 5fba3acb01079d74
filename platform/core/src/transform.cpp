/*
 * Stores an object's place relative to its parent and works out world values on demand by walking
 * up the parent chain, so a moved parent shows in its children at once. Setters of world values
 * first convert them into the parent's space, then store them and call changed(). Counts of
 * watched transforms, kept along the chain, let move reports skip subtrees nobody watches.
 */
#include "wf/core/transform.h"

#include <algorithm>

#include "engine_access.h"
#include "wf/core/engine.h"
#include "wf/core/object.h"

namespace wf {

vec3 Transform::local_euler_degrees() const {
  return to_euler_degrees(local_rotation_);
}
void Transform::set_local_euler_degrees(vec3 degrees) {
  local_rotation_ = wf::euler_degrees(degrees);
  changed();
}

// Applied right to left: scale, then rotation, then translation, then the parent's matrix.
glm::mat4 Transform::local_to_world() const {
  glm::mat4 local = glm::translate(glm::mat4(1), local_position_) *
                    glm::mat4_cast(local_rotation_) * glm::scale(glm::mat4(1), local_scale_);
  return parent_ != nullptr ? parent_->local_to_world() * local : local;
}

// Needs a non-zero scale on each axis up the chain, as a flattened axis cannot be inverted.
glm::mat4 Transform::world_to_local() const {
  return glm::inverse(local_to_world());
}

// The parent's scale counts too: local x = 1 under an unrotated parent at x = 10 with scale 2
// gives world x = 12.
vec3 Transform::position() const {
  return parent_ != nullptr ? parent_->transform_point(local_position_) : local_position_;
}

quat Transform::rotation() const {
  return parent_ != nullptr ? glm::normalize(parent_->rotation() * local_rotation_)
                            : local_rotation_;
}

// Multiplies the scales axis by axis and ignores rotations, so it is approximate when a rotated
// child sits under an unevenly scaled parent.
vec3 Transform::lossy_scale() const {
  return parent_ != nullptr ? parent_->lossy_scale() * local_scale_ : local_scale_;
}

void Transform::set_position(vec3 world) {
  local_position_ = parent_ != nullptr ? parent_->inverse_transform_point(world) : world;
  changed();
}

// Solves parent * local = world for local; normalizing keeps rounding errors from building up.
void Transform::set_rotation(quat world) {
  local_rotation_ = parent_ != nullptr ? glm::normalize(glm::inverse(parent_->rotation()) * world)
                                       : glm::normalize(world);
  changed();
}

vec3 Transform::euler_degrees() const {
  return to_euler_degrees(rotation());
}
void Transform::set_euler_degrees(vec3 degrees) {
  set_rotation(wf::euler_degrees(degrees));
}

vec3 Transform::forward() const {
  return rotation() * kForward;
}
vec3 Transform::right() const {
  return rotation() * kRight;
}
vec3 Transform::up() const {
  return rotation() * kUp;
}

vec3 Transform::transform_point(vec3 local) const {
  return vec3(local_to_world() * vec4(local, 1));
}
vec3 Transform::inverse_transform_point(vec3 world) const {
  return vec3(world_to_local() * vec4(world, 1));
}
vec3 Transform::transform_direction(vec3 local) const {
  return rotation() * local;
}
vec3 Transform::inverse_transform_direction(vec3 world) const {
  return glm::inverse(rotation()) * world;
}

// A self-space offset is rotated but not scaled, so its length is in world units.
void Transform::translate(vec3 offset, Space space) {
  set_position(position() + (space == Space::self ? transform_direction(offset) : offset));
}

void Transform::rotate(vec3 axis, float degrees, Space space) {
  const quat turn = angle_axis_degrees(degrees, axis);
  if (space == Space::self) {
    // Multiplying on the right turns about the transform's own axis; the world case multiplies on
    // the left.
    local_rotation_ = glm::normalize(local_rotation_ * turn);
    changed();
  } else {
    set_rotation(turn * rotation());
  }
}

void Transform::rotate_around(vec3 point, vec3 axis, float degrees) {
  const quat turn = angle_axis_degrees(degrees, axis);
  // Half a turn about the y axis through (1, 0, 0) takes (3, 0, 0) to (-1, 0, 0).
  set_position(point + turn * (position() - point));
  set_rotation(turn * rotation());
}

void Transform::look_at(vec3 target, vec3 up) {
  set_rotation(look_rotation(target - position(), up));
}

// Notes a watched transform once until moved_ is cleared, but still visits the children, whose own
// flags may not be set.
void Transform::report_moved() {
  if (watchers_ != 0 && !moved_) {
    moved_ = true;
    Engine::current().note_moved(owner_);
  }
  for (Transform* child : children_) {
    if (child->watched_in_subtree_ != 0) child->report_moved();
  }
}

// Starts at this transform, so each count includes the transform itself as well as its
// descendants. The sum is done in int because delta may be negative.
void Transform::add_watched_in_subtree(int delta) {
  for (Transform* t = this; t != nullptr; t = t->parent_) {
    t->watched_in_subtree_ =
        static_cast<std::uint32_t>(static_cast<int>(t->watched_in_subtree_) + delta);
  }
}

void Transform::set_parent(Transform* parent, bool keep_world) {
  detail::EngineAccess(Engine::current())
      .set_parent(owner_, parent != nullptr ? &parent->object() : nullptr, keep_world);
}

// Looks at direct children only; with duplicate names the first in child order wins.
Transform* Transform::find_child(std::string_view name) const {
  for (Transform* child : children_) {
    if (child->object().name() == name) return child;
  }
  return nullptr;
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_ != nullptr) t = t->parent_;
  return *t;
}

// The walk starts at the parent, so a transform is not its own descendant.
bool Transform::is_descendant_of(const Transform& other) const {
  for (const Transform* t = parent_; t != nullptr; t = t->parent_) {
    if (t == &other) return true;
  }
  return false;
}

}  // namespace wf
