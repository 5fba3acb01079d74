/*
 * Turns colliders into one world-space triangle soup with an area per triangle and, for closed
 * shapes, a record of which triangles form a solid. Collection walks objects, filters each
 * collider, takes its shape and frame, and hands them to append_shape, which picks a triangulator
 * for the shape's type. The triangulators write through a Builder that appends to the shared
 * NavGeometry, so results depend on visiting order. Live objects are judged by their current
 * state; staged ones by what their own flags and ancestors will make of them once active.
 */
#include "scene_geometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "wf/core/engine.h"
#include "wf/core/log.h"
#include "wf/physics/character_controller.h"
#include "wf/physics/collider.h"
#include "wf/physics/rigid_body.h"

namespace wf::navigation::detail {
namespace {

constexpr int kRings = 6;  // latitude bands of a sphere; even, so one ring is the equator
// Each segment spans 30 degrees. Ring vertices lie on the true surface, so the flat facets between
// them cut slightly inside it.
constexpr int kSegments = 12;

class Builder {
 public:
  Builder(NavGeometry& g, const physics::Pose& frame, std::uint8_t area)
      : g_(g), frame_(frame), area_(area) {}

  // Applies position and rotation only, so sizes must arrive already scaled. The returned index
  // counts from the start of the whole geometry, which lets shapes be appended one after another.
  std::uint32_t vertex(glm::vec3 local) {
    g_.vertices.push_back(frame_.position + frame_.rotation * local);
    return static_cast<std::uint32_t>(g_.vertices.size() - 1);
  }
  // One area goes in per index triple; areas and triangles must stay in step.
  void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    g_.indices.insert(g_.indices.end(), {a, b, c});
    g_.areas.push_back(area_);
  }
  // Corners must follow the outline in order, since the split runs along the a-c diagonal.
  void quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    triangle(a, b, c);
    triangle(a, c, d);
  }
  std::uint32_t triangle_count() const { return static_cast<std::uint32_t>(g_.indices.size() / 3); }

 private:
  // Held by reference, so the geometry must outlive the builder; the pose is a copy.
  NavGeometry& g_;
  physics::Pose frame_;
  std::uint8_t area_;
};

void box(Builder& b, const physics::BoxShape& shape) {
  const glm::vec3 h = shape.half_extents;
  std::array<std::uint32_t, 8> v{};
  // Bits 0, 1 and 2 of the corner number choose the positive side on x, y and z: corner 5 (binary
  // 101) is (+x, -y, +z).
  for (int i = 0; i < 8; ++i) {
    v[static_cast<std::size_t>(i)] =
        b.vertex({(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z});
  }
  b.quad(v[0], v[1], v[3], v[2]);  // -z
  b.quad(v[4], v[6], v[7], v[5]);  // +z
  b.quad(v[0], v[2], v[6], v[4]);  // -x
  b.quad(v[1], v[5], v[7], v[3]);  // +x
  b.quad(v[0], v[4], v[5], v[1]);  // -y
  b.quad(v[2], v[3], v[7], v[6]);  // +y
}

// A sphere of `radius` whose upper half is raised and lower half lowered by
// `half_length`: a capsule, or a sphere when that is zero.
void rounded(Builder& b, float radius, float half_length) {
  std::vector<std::vector<std::uint32_t>> rings;
  // The poles are left out here and become single vertices below. With six bands, i runs 1 to 5
  // and i = 3 is the equator.
  for (int i = 1; i < kRings; ++i) {
    const float polar = std::numbers::pi_v<float> * static_cast<float>(i) / kRings;
    const float y = radius * std::cos(polar);
    const float r = radius * std::sin(polar);
    // Upper rings rise, lower rings sink; a capsule's equator is both.
    std::vector<float> shifts{2 * i < kRings ? half_length : -half_length};
    // Two equator rings at different heights give a capsule its straight wall. A sphere needs just
    // one, as a second would coincide with it and add triangles of no area. A sphere thus has 5
    // rings and 120 triangles, a capsule 6 rings and 144.
    if (2 * i == kRings)
      shifts = half_length > 0.0f ? std::vector{half_length, -half_length} : std::vector{0.0f};
    for (const float shift : shifts) {
      std::vector<std::uint32_t>& ring = rings.emplace_back();
      for (int s = 0; s < kSegments; ++s) {
        const float around = 2.0f * std::numbers::pi_v<float> * static_cast<float>(s) / kSegments;
        ring.push_back(b.vertex({r * std::cos(around), y + shift, r * std::sin(around)}));
      }
    }
  }
  const std::uint32_t top = b.vertex({0, radius + half_length, 0});
  const std::uint32_t bottom = b.vertex({0, -radius - half_length, 0});
  for (int s = 0; s < kSegments; ++s) {
    const auto s0 = static_cast<std::size_t>(s);
    // Wraps the last segment to the first vertex, so 11 joins 0 and the surface closes.
    const auto s1 = static_cast<std::size_t>((s + 1) % kSegments);
    b.triangle(top, rings.front()[s1], rings.front()[s0]);
    b.triangle(bottom, rings.back()[s0], rings.back()[s1]);
    // Rings were stored top to bottom, so consecutive entries are neighbours and the winding faces
    // outward throughout.
    for (std::size_t r = 0; r + 1 < rings.size(); ++r) {
      b.quad(rings[r][s0], rings[r][s1], rings[r + 1][s1], rings[r + 1][s0]);
    }
  }
}

void height_field(Builder& b, const physics::HeightFieldShape& field) {
  std::vector<std::uint32_t> v;
  v.reserve(field.heights.size());
  for (int r = 0; r < field.rows; ++r) {
    for (int c = 0; c < field.columns; ++c) {
      const float h = field.heights[static_cast<std::size_t>(r * field.columns + c)];
      v.push_back(b.vertex(
          {static_cast<float>(c) * field.cell_size, h, static_cast<float>(r) * field.cell_size}));
    }
  }
  // Samples are row-major, with columns along x and rows along z.
  const auto at = [&](int r, int c) { return v[static_cast<std::size_t>(r * field.columns + c)]; };
  // Stops one short both ways: 3 by 3 samples make 4 cells and 8 triangles. The winding turns a
  // flat cell's normal towards local +y.
  for (int r = 0; r + 1 < field.rows; ++r) {
    for (int c = 0; c + 1 < field.columns; ++c)
      b.quad(at(r, c), at(r + 1, c), at(r + 1, c + 1), at(r, c + 1));
  }
}

void mesh(Builder& b, const physics::TriangleMeshShape& shape) {
  std::vector<std::uint32_t> v;
  v.reserve(shape.vertices.size());
  // Maps the shape's own vertex numbers to their places in the shared geometry.
  for (const glm::vec3& p : shape.vertices) v.push_back(b.vertex(p));
  for (std::size_t i = 0; i + 2 < shape.indices.size(); i += 3) {
    b.triangle(v[shape.indices[i]], v[shape.indices[i + 1]], v[shape.indices[i + 2]]);
  }
}

// Shapes the physics world accepted have sane sizes; these are the checks
// that keep the triangulation in bounds for the rest.
bool well_formed(const physics::ColliderShape& shape) {
  if (const auto* field = std::get_if<physics::HeightFieldShape>(&shape)) {
    return field->columns >= 2 && field->rows >= 2 &&
           field->heights.size() ==
               static_cast<std::size_t>(field->columns) * static_cast<std::size_t>(field->rows);
  }
  if (const auto* m = std::get_if<physics::TriangleMeshShape>(&shape)) {
    // An empty mesh passes and adds nothing.
    return m->indices.size() % 3 == 0 &&
           std::all_of(m->indices.begin(), m->indices.end(),
                       [&](std::uint32_t i) { return i < m->vertices.size(); });
  }
  return true;
}

}  // namespace

// Does not check the shape: a height field or mesh must satisfy well_formed before it gets here.
void append_shape(NavGeometry& geometry, const physics::ColliderShape& shape,
                  const physics::Pose& frame, std::uint8_t area) {
  Builder b(geometry, frame, area);
  // Taken before triangulating, so the solid's range covers this shape alone. A box added after
  // 100 triangles is recorded as {100, 12}, counted in triangles, not indices.
  const std::uint32_t first = b.triangle_count();
  std::visit(
      [&](const auto& s) {
        using T = std::decay_t<decltype(s)>;
        if constexpr (std::is_same_v<T, physics::BoxShape>) box(b, s);
        if constexpr (std::is_same_v<T, physics::SphereShape>) rounded(b, s.radius, 0.0f);
        if constexpr (std::is_same_v<T, physics::CapsuleShape>) {
          rounded(b, s.radius, std::max(s.height / 2.0f - s.radius, 0.0f));
        }
        if constexpr (std::is_same_v<T, physics::HeightFieldShape>) height_field(b, s);
        if constexpr (std::is_same_v<T, physics::TriangleMeshShape>) mesh(b, s);
      },
      shape);
  const bool closed = std::holds_alternative<physics::BoxShape>(shape) ||
                      std::holds_alternative<physics::SphereShape>(shape) ||
                      std::holds_alternative<physics::CapsuleShape>(shape);
  if (closed) geometry.solids.push_back({first, b.triangle_count() - first});
}

namespace {

// Whether a collider counts, given whether it is (or will be) live and
// carried by a body.
void append_collider(NavGeometry& geometry, const physics::Collider& c, bool live, bool carried) {
  if (!live || c.navigation == physics::NavigationRole::none || c.trigger ||
      dynamic_cast<const physics::CharacterController*>(&c) != nullptr || carried) {
    return;
  }
  // Applies to obstacles too, although their navArea is not used: out of range, the collider is
  // logged and left out.
  if (c.navArea < 0 || c.navArea > 15) {
    log::error("\"{}\": {}.navArea: must be 0..15, got {}", c.object().path(), c.type().name,
               c.navArea);
    return;
  }
  const physics::ColliderShape shape = c.shape();
  if (!well_formed(shape)) return;  // reported by the physics system
  // An obstacle still contributes its triangles, marked as not walkable.
  const auto area = c.navigation == physics::NavigationRole::walkable
                        ? static_cast<std::uint8_t>(c.navArea)
                        : nav_not_walkable;
  append_shape(geometry, shape, c.frame(), area);
}

void append_live(NavGeometry& geometry, Object& object) {
  for (const physics::Collider* c : object.get_components<physics::Collider>())
    append_collider(geometry, *c, c->active_and_enabled(), c->attached_rigid_body() != nullptr);
}

// An object of a scene not activated yet, whose ancestors are all active
// (`carried`: an enabled body above it, once they are).
void append_staged(NavGeometry& geometry, Object& object, bool carried) {
  // An inactive object takes its whole subtree with it, since its children cannot become active
  // either.
  if (!object.active_self()) return;
  // Runs before the colliders because a body on the same object carries them as well.
  for (const physics::RigidBody* body : object.get_components<physics::RigidBody>())
    carried |= body->enabled();
  // Tests the component's own flag, as the object is not active yet. Ground does not join bodies,
  // so it counts even beneath one.
  for (const physics::Collider* c : object.get_components<physics::Collider>())
    append_collider(geometry, *c, c->enabled(), carried && c->joins_bodies());
  // The flag is passed by value, so a body in one branch does not affect its siblings.
  for (const Transform* child : object.transform().children())
    append_staged(geometry, child->object(), carried);
}

}  // namespace

NavGeometry collect_geometry(const Engine& engine) {
  NavGeometry geometry;
  engine.for_each_object([&](Object& object) { append_live(geometry, object); }, false);
  return geometry;
}

NavGeometry collect_geometry(Engine& engine, const Scene& staged) {
  NavGeometry geometry;
  for (Object* root : staged.roots()) append_staged(geometry, *root, false);
  // The persistent scene is already live, so its colliders are judged by their present state.
  for (Object* root : std::vector<Object*>(engine.persistent_scene().roots())) {
    root->for_each_in_hierarchy([&](Object& object) { append_live(geometry, object); }, false);
  }
  return geometry;
}

}  // namespace wf::navigation::detail
