/*
 * Turns the fields and transforms of collider components into scaled shapes and poses for the
 * physics world. Enabling a component adds it to PhysicsSystem and disabling removes it. The
 * setters write their field first and then ask for an update, because shape() reads the fields
 * afresh on each call. shape_signature() boils the same inputs down to one number, so a changed
 * shape can be noticed without keeping the old one.
 */
#include "wf/physics/collider.h"

#include <algorithm>
#include <functional>
#include <stdexcept>

#include "wf/core/engine.h"
#include "wf/core/log.h"
#include "wf/core/object.h"
#include "wf/physics/physics_system.h"
#include "wf/physics/rigid_body.h"

namespace wf::physics {
namespace {

// Absolute, so a mirrored object still gives positive dimensions: a scale of (-2, 1, 1) counts as
// (2, 1, 1).
vec3 scale_of(const Component& c) {
  return glm::abs(c.transform().lossy_scale());
}

// Folds values into one hash, in order.
class Signature {
 public:
  template <typename T>
  void mix(T value) {
    // The running value feeds back through the shifts, so order matters: mixing 1 then 2 differs
    // from mixing 2 then 1.
    value_ ^= std::hash<T>{}(value) + 0x9e3779b97f4a7c15ULL + (value_ << 6) + (value_ >> 2);
  }
  void mix(vec3 v) {
    mix(v.x);
    mix(v.y);
    mix(v.z);
  }
  std::size_t value() const { return value_; }

 private:
  std::size_t value_ = 0;
};

// Rebuilds the collider's shape in the world when its fields changed.
void reshape(Collider& collider) {
  engine().system<PhysicsSystem>().reshape(collider);
}

}  // namespace

void Collider::describe(TypeBuilder<Collider>& t) {
  t.field("trigger", &Collider::trigger);
  t.field("center", &Collider::center);
  t.field("layer", &Collider::layer);
  t.field("navigation", &Collider::navigation);
  t.field("navArea", &Collider::navArea);
}
WF_REGISTER_COMPONENT(Collider);

// Finds the nearest enabled body, starting at the collider's own object and climbing through its
// parents. A disabled body is passed over, so one further up can take its place.
RigidBody* Collider::attached_rigid_body() const {
  if (!joins_bodies()) return nullptr;
  // Walked in place: contacts ask this every step, so it must not allocate.
  for (const Object* o = &object(); o != nullptr; o = o->parent()) {
    for (const auto& c : o->components()) {
      auto* body = dynamic_cast<RigidBody*>(c.get());
      if (body != nullptr && body->active_and_enabled()) return body;
    }
  }
  return nullptr;
}

Object& Collider::owner_object() const {
  const RigidBody* body = attached_rigid_body();
  return body != nullptr ? body->object() : object();
}

// Hashes the finished shape and not the raw fields, so a change of scale counts as well. The
// centre and rotation stay out of it; frame() supplies those.
std::size_t Collider::shape_signature() const {
  Signature signature;
  const ColliderShape current = shape();
  // The kind goes in first, to keep a sphere of radius 1 apart from another shape that starts with
  // the same number.
  signature.mix(current.index());
  std::visit(
      [&signature](const auto& shape) {
        using T = std::decay_t<decltype(shape)>;
        if constexpr (std::is_same_v<T, BoxShape>) signature.mix(shape.half_extents);
        if constexpr (std::is_same_v<T, SphereShape>) signature.mix(shape.radius);
        if constexpr (std::is_same_v<T, CapsuleShape>) {
          signature.mix(shape.radius);
          signature.mix(shape.height);
        }
      },
      current);
  return signature.value();
}

Pose Collider::frame() const {
  const Transform& t = transform();
  return {t.transform_point(center), t.rotation()};
}

void Collider::on_enable() {
  engine().system<PhysicsSystem>().add(*this);
}

void Collider::on_disable() {
  engine().system<PhysicsSystem>().remove(*this);
}

void BoxCollider::describe(TypeBuilder<BoxCollider>& t) {
  t.inherit<Collider>();
  t.field("size", &BoxCollider::size);
}
WF_REGISTER_COMPONENT(BoxCollider);

void BoxCollider::set_size(vec3 value) {
  size = value;
  reshape(*this);
}

ColliderShape BoxCollider::shape() const {
  // `size` is the full edge length and BoxShape wants half: size (2, 4, 2) at scale (1, -1.5, 1)
  // gives half extents (1, 3, 1).
  return BoxShape{glm::abs(size) * scale_of(*this) * 0.5f};
}

void SphereCollider::describe(TypeBuilder<SphereCollider>& t) {
  t.inherit<Collider>();
  t.field("radius", &SphereCollider::radius);
}
WF_REGISTER_COMPONENT(SphereCollider);

ColliderShape SphereCollider::shape() const {
  const vec3 s = scale_of(*this);
  // A sphere cannot stretch, so the largest axis wins: radius 0.5 at scale (1, 3, 2) gives 1.5.
  return SphereShape{radius * std::max({s.x, s.y, s.z})};
}

// Changes the radius in place instead of going through reshape(). A collider that has no id in the
// world only keeps the field, which shape() reads later. If the world refuses the value, the error
// is logged and the field still holds it.
void SphereCollider::set_radius(float value) {
  radius = value;
  PhysicsSystem& system = engine().system<PhysicsSystem>();
  const ColliderId id = system.collider_id(*this);
  if (id == ColliderId::none) return;
  try {
    system.world().set_sphere_radius(id, std::get<SphereShape>(shape()).radius);
  } catch (const std::invalid_argument& e) {
    log::error("\"{}\": SphereCollider.radius: {}", object().path(), e.what());
  }
}

void CapsuleCollider::describe(TypeBuilder<CapsuleCollider>& t) {
  t.inherit<Collider>();
  t.field("radius", &CapsuleCollider::radius);
  t.field("height", &CapsuleCollider::height);
}
WF_REGISTER_COMPONENT(CapsuleCollider);

void CapsuleCollider::set_radius(float value) {
  radius = value;
  reshape(*this);
}

void CapsuleCollider::set_height(float value) {
  height = value;
  reshape(*this);
}

ColliderShape CapsuleCollider::shape() const {
  const vec3 s = scale_of(*this);
  // The y axis runs along the capsule, so x and z compete for the radius: radius 0.5 and height 2
  // at scale (1, 2, 3) become 1.5 and 4.
  return CapsuleShape{radius * std::max(s.x, s.z), height * s.y};
}

void GroundCollider::describe(TypeBuilder<GroundCollider>& t) {
  t.inherit<Collider>();
  t.field("columns", &GroundCollider::columns);
  t.field("rows", &GroundCollider::rows);
  t.field("cellSize", &GroundCollider::cellSize);
  t.field("heights", &GroundCollider::heights);
  t.field("vertices", &GroundCollider::vertices);
  t.field("triangles", &GroundCollider::triangles);
}
WF_REGISTER_COMPONENT(GroundCollider);

// An edit in place that falls between two samples leaves the signature unchanged; refresh_shape()
// asks for the rebuild directly.
std::size_t GroundCollider::shape_signature() const {
  Signature signature;
  // Counts, buffers and a fixed number of evenly spaced values: a cost that
  // does not grow with the ground, which still sees any new set of values.
  constexpr std::size_t kSamples = 32;
  const auto mix_samples = [&signature](const auto& values) {
    signature.mix(values.size());
    signature.mix(static_cast<const void*>(values.data()));
    // At least 1, or fewer than 32 values would give a stride of 0 and an endless loop. With 1000
    // values the stride is 31 and the loop takes indices 0 to 992.
    const std::size_t stride = std::max<std::size_t>(1, values.size() / kSamples);
    for (std::size_t i = 0; i < values.size(); i += stride) signature.mix(values[i]);
    // The stride can step over the last value, as with index 999 of 1000.
    if (!values.empty()) signature.mix(values.back());
  };
  signature.mix(columns);
  signature.mix(rows);
  signature.mix(cellSize);
  // Signed, unlike scale_of(), because shape() lets a negative scale flip heights and vertices.
  signature.mix(transform().lossy_scale());
  mix_samples(heights);
  mix_samples(vertices);
  mix_samples(triangles);
  return signature.value();
}

void GroundCollider::refresh_shape() {
  engine().system<PhysicsSystem>().rebuild(*this);
}

// Heights take precedence: the mesh is built only when there are none. Cells scale by x alone and
// heights by signed y, so cell size 2 and height 4 at scale (-3, 0.5, 1) become 6 and 2.
ColliderShape GroundCollider::shape() const {
  const vec3 s = transform().lossy_scale();
  if (!heights.empty()) {
    HeightFieldShape field{columns, rows, cellSize * std::abs(s.x), heights};
    for (float& h : field.heights) h *= s.y;
    return field;
  }
  TriangleMeshShape mesh;
  mesh.vertices.reserve(vertices.size());
  for (const vec3& v : vertices) mesh.vertices.push_back(v * s);
  mesh.indices.reserve(triangles.size());
  for (const int i : triangles) {
    // A negative index becomes one past every vertex, which the world rejects.
    mesh.indices.push_back(i >= 0 ? static_cast<std::uint32_t>(i)
                                  : static_cast<std::uint32_t>(vertices.size()));
  }
  return mesh;
}

}  // namespace wf::physics
