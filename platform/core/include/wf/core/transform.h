#pragma once
// The pose of a scene object in its parent's space, and its place in the
// hierarchy. Every object has exactly one.

#include <cstdint>
#include <string_view>
#include <vector>

#include "wf/core/math.h"

namespace wf {

class Object;

enum class Space { self, world };

class Transform {
 public:
  explicit Transform(Object& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  Object& object() const { return owner_; }

  vec3 local_position() const { return local_position_; }
  quat local_rotation() const { return local_rotation_; }
  vec3 local_scale() const { return local_scale_; }
  void set_local_position(vec3 p) {
    local_position_ = p;
    changed();
  }
  void set_local_rotation(quat r) {
    local_rotation_ = glm::normalize(r);
    changed();
  }
  void set_local_scale(vec3 s) {
    local_scale_ = s;
    changed();
  }
  vec3 local_euler_degrees() const;
  void set_local_euler_degrees(vec3 degrees);

  vec3 position() const;
  quat rotation() const;
  vec3 lossy_scale() const;
  void set_position(vec3 world);
  void set_rotation(quat world);
  vec3 euler_degrees() const;
  void set_euler_degrees(vec3 degrees);

  vec3 forward() const;
  vec3 right() const;
  vec3 up() const;

  mat4 local_to_world() const;
  mat4 world_to_local() const;
  vec3 transform_point(vec3 local) const;
  vec3 inverse_transform_point(vec3 world) const;
  vec3 transform_direction(vec3 local) const;
  vec3 inverse_transform_direction(vec3 world) const;

  void translate(vec3 offset, Space space = Space::self);
  void rotate(vec3 axis, float degrees, Space space = Space::self);
  // Revolve about a world point and axis, turning the object with the motion.
  void rotate_around(vec3 point, vec3 axis, float degrees);
  void look_at(vec3 target, vec3 up = kUp);

  Transform* parent() const { return parent_; }
  // Re-parents; with keep_world the world pose is kept, else the local pose.
  void set_parent(Transform* parent, bool keep_world = true);
  const std::vector<Transform*>& children() const { return children_; }
  Transform* find_child(std::string_view name) const;
  Transform& root();
  bool is_descendant_of(const Transform& other) const;

 private:
  friend class Engine;
  // Tells the engine about watched transforms that this change moves (see
  // Engine::watch_moves); free when nothing in the subtree is watched.
  void changed() {
    if (watched_in_subtree_ != 0) report_moved();
  }
  void report_moved();
  void add_watched_in_subtree(int delta);

  // What setting a local pose touches shares one cache line: a frame that
  // poses thousands of joints writes each of them once.
  alignas(32) vec3 local_position_{0, 0, 0};
  quat local_rotation_{1, 0, 0, 0};
  std::uint32_t watched_in_subtree_ = 0;  // watched transforms here and below
  vec3 local_scale_{1, 1, 1};
  std::uint32_t watchers_ = 0;
  bool moved_ = false;  // reported since the watchers last took the list
  Object& owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;  // kept in sync by set_parent; owned by the world
};

}  // namespace wf
