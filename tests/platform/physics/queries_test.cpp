/*
 * Checks the questions that can be put to a physics world: raycasts, linecasts and sphere overlaps
 * against colliders placed by hand. Expected distances follow from the shapes' sizes and
 * positions, and user ids tell which collider answered. No test steps the world, so a query has to
 * see colliders as soon as they are added, teleported or disabled. Single hits come back as an
 * optional, empty when nothing was met.
 */
#include <gtest/gtest.h>

#include "physics_scene.h"

namespace wf::physics {
namespace {

using test::add_floor;
using test::add_static_box;

TEST(Raycast, ReportsPointNormalDistanceAndIds) {
  PhysicsWorld world;
  add_static_box(world, {5.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, 9);
  // The direction has length 2, yet the distance is in world units: the box's near face is at 5 -
  // 1 = 4, not 2 lengths of the direction.
  const auto hit = world.raycast({0.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f}, 10.0f);
  ASSERT_TRUE(hit.has_value());
  EXPECT_NEAR(hit->distance, 4.0f, 1e-3f);
  EXPECT_NEAR(hit->point.x, 4.0f, 1e-3f);
  EXPECT_NEAR(hit->normal.x, -1.0f, 1e-3f);
  EXPECT_EQ(hit->hit.user_id, 9u);
  EXPECT_EQ(hit->hit.body, BodyId::none);
  EXPECT_EQ(hit->hit.body_user_id, 9u);  // no body: the collider's own

  // The first ray ends 0.1 short of the face, the second points away from the box.
  EXPECT_FALSE(world.raycast({0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 3.9f).has_value());
  EXPECT_FALSE(world.raycast({0.0f, 0.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}, 10.0f).has_value());
}

// The trigger, the box and the capsule all lie before the wall, so each must be skipped for the
// ray to reach the wall's near face at 6 - 0.5 = 5.5.
TEST(Raycast, PassesThroughTriggersAndCollidersContainingItsStart) {
  PhysicsWorld world;
  add_static_box(world, {2.0f, 0.0f, 0.0f}, {0.5f, 2.0f, 2.0f}, 1, true);  // trigger
  add_static_box(world, {0.0f, 0.0f, 0.0f}, {0.5f, 0.5f, 0.5f}, 2);        // holds the start
  add_static_box(world, {6.0f, 0.0f, 0.0f}, {0.5f, 2.0f, 2.0f}, 3);        // the wall
  ControllerDesc caster;
  caster.position = {0.0f, -1.0f, 0.0f};
  caster.user_id = 4;
  world.add_controller(caster);  // its capsule also holds the start

  const auto hit = world.raycast({0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 20.0f);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->hit.user_id, 3u);
  EXPECT_NEAR(hit->distance, 5.5f, 1e-3f);

  // From outside, the same colliders are hit.
  const auto back = world.raycast({5.0f, 0.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}, 20.0f);
  // This ray starts at x = 5, in front of the wall, and still has to pass the trigger between x =
  // 2.5 and 1.5.
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->hit.user_id, 4u);  // the capsule (radius 0.5) is met before the box
}

TEST(Raycast, HitOnACompoundPartReportsThePartAndTheOwningBody) {
  PhysicsWorld world;
  BodyDesc desc;
  desc.kinematic = true;
  desc.user_id = 100;
  desc.pose.position = {0.0f, 0.0f, 5.0f};
  const BodyId creature = world.add_body(desc);
  ColliderDesc torso;
  torso.shape = BoxShape{{0.5f, 0.5f, 0.5f}};
  torso.user_id = 101;
  world.add_collider(creature, torso);
  ColliderDesc head;
  head.shape = SphereShape{0.3f};
  // Relative to the body, which puts the head at (0, 1, 5) in the world. The torso ends at y =
  // 0.5, so a ray at y = 1 can meet only the head.
  head.pose.position = {0.0f, 1.0f, 0.0f};
  head.user_id = 102;
  const ColliderId head_id = world.add_collider(creature, head);

  const auto hit = world.raycast({0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, 10.0f);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->hit.collider, head_id);
  EXPECT_EQ(hit->hit.user_id, 102u);
  EXPECT_EQ(hit->hit.body, creature);
  EXPECT_EQ(hit->hit.body_user_id, 100u);
  // Centre at z = 5 less the radius 0.3; after the teleport to z = 8 the same sum gives 7.7.
  EXPECT_NEAR(hit->distance, 4.7f, 1e-3f);

  // The parts follow the body.
  world.teleport_body(creature, Pose{{0.0f, 0.0f, 8.0f}});
  const auto moved = world.raycast({0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, 10.0f);
  ASSERT_TRUE(moved.has_value());
  EXPECT_NEAR(moved->distance, 7.7f, 1e-3f);

  world.set_collider_enabled(head_id, false);
  // With the head off, the ray passes over the torso, which is still enabled, and finds nothing.
  EXPECT_FALSE(world.raycast({0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, 10.0f).has_value());
}

TEST(Raycast, LayerMaskSelectsColliders) {
  PhysicsWorld world;
  ColliderDesc near_box;
  near_box.shape = BoxShape{{0.5f, 0.5f, 0.5f}};
  near_box.pose.position = {2.0f, 0.0f, 0.0f};
  near_box.layer = 3;
  near_box.user_id = 1;
  world.add_collider(BodyId::none, near_box);
  add_static_box(world, {5.0f, 0.0f, 0.0f}, {0.5f, 0.5f, 0.5f}, 2);  // layer 0

  EXPECT_EQ(world.raycast({0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 10.0f)->hit.user_id, 1u);
  // Bit n of the mask stands for layer n. Clearing bit 3 hides the nearer box, so the ray goes on
  // to the one behind it; a mask of 0 selects no layer.
  EXPECT_EQ(world.raycast({0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 10.0f, ~(1u << 3))->hit.user_id,
            2u);
  EXPECT_FALSE(world.raycast({0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 10.0f, 0u).has_value());
}

TEST(Linecast, HitsOnlyBetweenItsEnds) {
  PhysicsWorld world;
  add_static_box(world, {0.0f, 0.0f, 5.0f}, {1.0f, 1.0f, 0.5f}, 5);
  const auto hit = world.linecast({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 10.0f});
  ASSERT_TRUE(hit.has_value());
  // The box spans z from 4.5 to 5.5. A line ending at 4.4 stops short of it, and one of zero
  // length hits nothing.
  EXPECT_NEAR(hit->point.z, 4.5f, 1e-3f);
  EXPECT_FALSE(world.linecast({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 4.4f}).has_value());
  EXPECT_FALSE(world.linecast({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}).has_value());
}

TEST(Raycast, FindsHeightFieldAndTriangleMeshGround) {
  PhysicsWorld world;
  // A 3x3 field rising along x: heights 0, 1, 2 by column, cells of 2 units.
  HeightFieldShape field{3, 3, 2.0f, {0, 1, 2, 0, 1, 2, 0, 1, 2}};
  ColliderDesc ground;
  ground.shape = field;
  // The field extends from this position towards +x and +z, covering x from 10 to 14, so x = 13 is
  // 3 units in.
  ground.pose.position = {10.0f, 0.0f, 0.0f};
  ground.user_id = 1;
  world.add_collider(BodyId::none, ground);
  // One triangle at y = -1 under the area x, z in [-5, 5].
  ColliderDesc plate;
  // The vertex order makes the normal point up, which the last check reads back. The slanted edge
  // runs along x + z = 10, so the ray at x = 13, z = 2 misses the plate.
  plate.shape = TriangleMeshShape{{{-5, -1, -5}, {-5, -1, 15}, {15, -1, -5}}, {0, 1, 2}};
  plate.user_id = 2;
  world.add_collider(BodyId::none, plate);

  const auto on_field = world.raycast({13.0f, 10.0f, 2.0f}, {0.0f, -1.0f, 0.0f}, 20.0f);
  ASSERT_TRUE(on_field.has_value());
  EXPECT_EQ(on_field->hit.user_id, 1u);
  EXPECT_NEAR(on_field->point.y, 1.5f, 1e-3f);  // 3 units in, halfway up the second cell

  // x = 0 lies outside the field, leaving the plate as the only thing below.
  const auto on_mesh = world.raycast({0.0f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 20.0f);
  ASSERT_TRUE(on_mesh.has_value());
  EXPECT_EQ(on_mesh->hit.user_id, 2u);
  EXPECT_NEAR(on_mesh->point.y, -1.0f, 1e-3f);
  EXPECT_NEAR(on_mesh->normal.y, 1.0f, 1e-3f);
}

TEST(OverlapSphere, ListsTouchingCollidersInIdOrder) {
  PhysicsWorld world;
  const ColliderId floor = add_floor(world, 0.0f, 1);
  const ColliderId crate = add_static_box(world, {1.0f, 0.5f, 0.0f}, {0.5f, 0.5f, 0.5f}, 2);
  const ColliderId zone = add_static_box(world, {-1.0f, 0.5f, 0.0f}, {0.5f, 0.5f, 0.5f}, 3, true);
  // Its near face is at x = 8.5, while the sphere ends at x = 1.2.
  add_static_box(world, {9.0f, 0.5f, 0.0f}, {0.5f, 0.5f, 0.5f}, 4);  // out of reach
  BodyDesc desc;
  desc.kinematic = true;
  desc.pose.position = {0.0f, 1.5f, 0.0f};
  desc.user_id = 50;
  const BodyId body = world.add_body(desc);
  ColliderDesc part;
  part.shape = SphereShape{0.2f};
  part.user_id = 51;
  const ColliderId part_id = world.add_collider(body, part);

  // Triggers are left out by default, so the zone is missing although it is as near as the crate.
  // The part's lowest point is y = 1.3, 0.8 above the sphere's centre.
  const auto solid = world.overlap_sphere({0.0f, 0.5f, 0.0f}, 1.2f);
  ASSERT_EQ(solid.size(), 3u);
  EXPECT_EQ(solid[0].collider, floor);
  EXPECT_EQ(solid[1].collider, crate);
  EXPECT_EQ(solid[2].collider, part_id);
  EXPECT_EQ(solid[2].body_user_id, 50u);

  const auto all = world.overlap_sphere({0.0f, 0.5f, 0.0f}, 1.2f, all_layers, true);
  ASSERT_EQ(all.size(), 4u);
  // The zone was added after the crate and before the part, so it takes index 2 and moves the part
  // to the end.
  EXPECT_EQ(all[2].collider, zone);
}

}  // namespace
}  // namespace wf::physics
