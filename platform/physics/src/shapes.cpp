/*
 * Turns the public shape descriptions into Bullet shapes and answers point-inside tests on them.
 * make_shape picks a builder by the description's type; the builder checks its input, throws
 * std::invalid_argument if it is unusable, and returns a ShapeInstance that owns both the shape
 * and any arrays the shape reads from. Height fields and meshes copy their data into the instance
 * first, because Bullet keeps pointers to it for as long as the shape lives.
 */
#include "shapes.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "bullet_math.h"

namespace wf::physics::detail {

// These are defaulted here, not in the header, because the header only forward-declares
// btTriangleIndexVertexArray and unique_ptr needs the full type to delete it. Moving an instance
// keeps the vectors' buffers in place, so the pointers Bullet holds stay valid.
ShapeInstance::ShapeInstance() = default;
ShapeInstance::ShapeInstance(ShapeInstance&&) noexcept = default;
ShapeInstance& ShapeInstance::operator=(ShapeInstance&&) noexcept = default;
ShapeInstance::~ShapeInstance() = default;

namespace {

void require(bool condition, const char* message) {
  if (!condition) throw std::invalid_argument(message);
}

bool finite_positive(float value) {
  return std::isfinite(value) && value > 0.0f;
}

ShapeInstance make_box(const BoxShape& box) {
  const glm::vec3 h = box.half_extents;
  require(finite_positive(h.x) && finite_positive(h.y) && finite_positive(h.z),
          "box half extents must be positive");
  ShapeInstance out;
  // Half extents of 1, 0.05 and 1 give a margin of 0.2 * 0.05 = 0.01; once the smallest reaches
  // 0.2, the margin is the full 0.04.
  auto shape = std::make_unique<btBoxShape>(to_bt(h));
  // Bullet rounds box corners by the margin; keep it small against thin boxes.
  shape->setMargin(std::min(0.04f, 0.2f * std::min({h.x, h.y, h.z})));
  out.shape = std::move(shape);
  return out;
}

ShapeInstance make_sphere(const SphereShape& sphere) {
  require(finite_positive(sphere.radius), "sphere radius must be positive");
  ShapeInstance out;
  out.shape = std::make_unique<btSphereShape>(sphere.radius);
  return out;
}

ShapeInstance make_height_field(const HeightFieldShape& field) {
  require(field.columns >= 2 && field.rows >= 2, "a height field needs at least 2x2 samples");
  require(finite_positive(field.cell_size), "height field cell size must be positive");
  // Both counts are widened before multiplying, so a large grid cannot overflow int. The check
  // above has already ruled out negative counts.
  require(field.heights.size() ==
              static_cast<std::size_t>(field.columns) * static_cast<std::size_t>(field.rows),
          "height field sample count must be columns * rows");
  require(std::all_of(field.heights.begin(), field.heights.end(),
                      [](float h) { return std::isfinite(h); }),
          "height field heights must be finite");
  ShapeInstance out;
  out.heights = field.heights;
  const auto [low, high] = std::minmax_element(out.heights.begin(), out.heights.end());
  const float min_height = *low;
  const float max_height = *high;
  // The samples span x and z, with y (axis 1) as the height.
  auto shape = std::make_unique<btHeightfieldTerrainShape>(
      field.columns, field.rows, out.heights.data(), min_height, max_height, 1, false);
  // Bullet spaces samples one unit apart, so only x and z are scaled; heights are already in world
  // units.
  shape->setLocalScaling(btVector3(field.cell_size, 1.0f, field.cell_size));
  out.shape = std::move(shape);
  // Undoes Bullet's centring, so that the first sample sits at the collider's origin in x and z
  // and heights keep their values. With 3 columns, 5 rows, a cell size of 2 and heights from 1 to
  // 5, the offset is (2, 3, 4).
  out.offset.setOrigin(btVector3(0.5f * static_cast<float>(field.columns - 1) * field.cell_size,
                                 0.5f * (min_height + max_height),
                                 0.5f * static_cast<float>(field.rows - 1) * field.cell_size));
  return out;
}

ShapeInstance make_mesh(const TriangleMeshShape& mesh) {
  require(!mesh.indices.empty() && mesh.indices.size() % 3 == 0,
          "a triangle mesh needs whole index triples");
  // Bullet does not check indices itself; one beyond the vertices would read outside the array.
  require(std::all_of(mesh.indices.begin(), mesh.indices.end(),
                      [&](std::uint32_t i) { return i < mesh.vertices.size(); }),
          "triangle mesh index out of range");
  ShapeInstance out;
  out.mesh_vertices.reserve(mesh.vertices.size() * 3);
  for (const glm::vec3& v : mesh.vertices) {
    require(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z),
            "triangle mesh vertices must be finite");
    out.mesh_vertices.insert(out.mesh_vertices.end(), {v.x, v.y, v.z});
  }
  out.mesh_indices.assign(mesh.indices.begin(), mesh.indices.end());
  // The array refers to both buffers without copying, so they must not be resized from here on.
  // The strides match tightly packed triples: vertex i starts at scalar 3 * i.
  out.mesh = std::make_unique<btTriangleIndexVertexArray>(
      static_cast<int>(out.mesh_indices.size() / 3), out.mesh_indices.data(),
      static_cast<int>(3 * sizeof(int)), static_cast<int>(mesh.vertices.size()),
      out.mesh_vertices.data(), static_cast<int>(3 * sizeof(btScalar)));
  // The constructor builds the bounding tree from the mesh data, so the arrays have to be complete
  // by now.
  out.shape = std::make_unique<btBvhTriangleMeshShape>(out.mesh.get(), true);
  return out;
}

}  // namespace

// The height runs from end to end, while Bullet wants the distance between the cap centres: radius
// 0.5 and height 2 give 1. A height below the diameter gives 0, leaving a sphere.
ShapeInstance make_capsule(float radius, float height) {
  require(finite_positive(radius) && std::isfinite(height), "capsule radius must be positive");
  ShapeInstance out;
  out.shape = std::make_unique<btCapsuleShape>(radius, std::max(height - 2.0f * radius, 0.0f));
  return out;
}

ShapeInstance make_shape(const ColliderShape& desc) {
  // Each alternative of the variant needs its own branch; without one the lambda would end without
  // returning a value.
  return std::visit(
      [](const auto& shape) -> ShapeInstance {
        using T = std::decay_t<decltype(shape)>;
        if constexpr (std::is_same_v<T, BoxShape>) return make_box(shape);
        if constexpr (std::is_same_v<T, SphereShape>) return make_sphere(shape);
        if constexpr (std::is_same_v<T, CapsuleShape>)
          return make_capsule(shape.radius, shape.height);
        if constexpr (std::is_same_v<T, HeightFieldShape>) return make_height_field(shape);
        if constexpr (std::is_same_v<T, TriangleMeshShape>) return make_mesh(shape);
      },
      desc);
}

bool contains_local_point(const btCollisionShape& shape, const btVector3& p) {
  switch (shape.getShapeType()) {
    case SPHERE_SHAPE_PROXYTYPE: {
      const float r = static_cast<const btSphereShape&>(shape).getRadius();
      return p.length2() < r * r;
    }
    case BOX_SHAPE_PROXYTYPE: {
      // The extents including the margin are the full size the box was made with.
      const btVector3 h = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
      return std::abs(p.x()) < h.x() && std::abs(p.y()) < h.y() && std::abs(p.z()) < h.z();
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto& capsule = static_cast<const btCapsuleShape&>(shape);
      const float r = capsule.getRadius();
      const float half = capsule.getHalfHeight();
      // The closest point on the capsule's inner segment. With radius 0.5 and half height 0.5, a
      // point at y = 0.9 is measured from y = 0.5; the distance of 0.4 puts it inside.
      const btVector3 nearest(0.0f, std::clamp(p.y(), -half, half), 0.0f);
      return (p - nearest).length2() < r * r;
    }
    default:
      return false;
  }
}

}  // namespace wf::physics::detail
