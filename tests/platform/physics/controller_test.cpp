#include <gtest/gtest.h>

#include "physics_scene.h"

namespace wf::physics {
namespace {

using test::add_floor;
using test::add_static_box;
using test::kStep;
using test::walk;

ControllerDesc character_at(glm::vec3 position, std::uint64_t user = 7) {
  ControllerDesc desc;
  desc.position = position;
  desc.user_id = user;
  return desc;
}

TEST(CharacterController, FallsOntoGroundAndStandsThere) {
  PhysicsWorld world;
  add_floor(world);
  const ControllerId id = world.add_controller(character_at({0.0f, 1.5f, 0.0f}));
  EXPECT_FALSE(world.grounded(id));

  walk(world, id, glm::vec3(0.0f), 100);
  EXPECT_TRUE(world.grounded(id));
  EXPECT_NEAR(world.controller_position(id).y, 0.0f, 0.02f);

  // Standing still keeps it there, grounded, without sinking.
  for (int i = 0; i < 50; ++i) world.move(id, {0.0f, -0.02f, 0.0f});
  EXPECT_TRUE(world.grounded(id));
  EXPECT_NEAR(world.controller_position(id).y, 0.0f, 0.02f);
}

TEST(CharacterController, SlidesAlongAWall) {
  PhysicsWorld world;
  add_floor(world);
  // A wall whose face is the plane x = 2.
  add_static_box(world, {2.5f, 2.0f, 0.0f}, {0.5f, 2.0f, 20.0f});
  const ControllerId id = world.add_controller(character_at({0.0f, 0.0f, 0.0f}));

  walk(world, id, {3.0f, 0.0f, 3.0f}, 100);  // two seconds diagonally into the wall
  const glm::vec3 p = world.controller_position(id);
  EXPECT_NEAR(p.x, 2.0f - 0.5f, 0.03f);  // pressed against the wall, not through it
  EXPECT_NEAR(p.z, 6.0f, 0.1f);          // the along-wall part of the motion is kept
  EXPECT_TRUE(world.grounded(id));
}

struct StepCase {
  float height;
  float speed;
  bool climbs;
};

class CharacterSteps : public ::testing::TestWithParam<StepCase> {};

TEST_P(CharacterSteps, ClimbsOnlyStepsWithinTheStepOffset) {
  const StepCase c = GetParam();
  PhysicsWorld world;
  add_floor(world);
  // A block whose near face is at x = 2 and top at the step height.
  add_static_box(world, {4.0f, c.height / 2.0f, 0.0f}, {2.0f, c.height / 2.0f, 5.0f});
  ControllerDesc desc = character_at({0.0f, 0.0f, 0.0f});
  desc.step_offset = 0.3f;
  const ControllerId id = world.add_controller(desc);

  walk(world, id, {c.speed, 0.0f, 0.0f}, static_cast<int>(4.0f / c.speed / test::kStep));
  const glm::vec3 p = world.controller_position(id);
  if (c.climbs) {
    EXPECT_GT(p.x, 3.0f);
    EXPECT_NEAR(p.y, c.height, 0.03f);
  } else {
    EXPECT_NEAR(p.x, 2.0f - 0.5f, 0.05f);
    EXPECT_NEAR(p.y, 0.0f, 0.03f);
  }
  EXPECT_TRUE(world.grounded(id));
}

INSTANTIATE_TEST_SUITE_P(Heights, CharacterSteps,
                         ::testing::Values(StepCase{0.2f, 2.0f, true},
                                           // slow enough to reach the edge in tiny moves
                                           StepCase{0.2f, 0.5f, true}, StepCase{0.29f, 2.0f, true},
                                           StepCase{0.45f, 2.0f, false},
                                           StepCase{0.6f, 2.0f, false}));

struct SlopeCase {
  float degrees;
  bool climbs;
};

class CharacterSlopes : public ::testing::TestWithParam<SlopeCase> {};

TEST_P(CharacterSlopes, ClimbsOnlySlopesWithinTheLimit) {
  const SlopeCase c = GetParam();
  PhysicsWorld world;
  add_floor(world);
  // A long thin plate tilted about z, rising along +x from x = 2.
  const float angle = glm::radians(c.degrees);
  const float half_length = 10.0f;
  ColliderDesc ramp;
  ramp.shape = BoxShape{{half_length, 0.05f, 5.0f}};
  ramp.pose.rotation = glm::angleAxis(angle, glm::vec3(0.0f, 0.0f, 1.0f));
  ramp.pose.position = {2.0f + half_length * std::cos(angle), half_length * std::sin(angle), 0.0f};
  world.add_collider(BodyId::none, ramp);
  ControllerDesc desc = character_at({0.0f, 0.0f, 0.0f});
  desc.slope_limit_degrees = 45.0f;
  const ControllerId id = world.add_controller(desc);

  walk(world, id, {2.0f, 0.0f, 0.0f}, 150);
  const float height = world.controller_position(id).y;
  if (c.climbs) {
    EXPECT_GT(height, 1.0f);
  } else {
    EXPECT_LT(height, 0.1f);
  }
}

INSTANTIATE_TEST_SUITE_P(Angles, CharacterSlopes,
                         ::testing::Values(SlopeCase{20.0f, true}, SlopeCase{40.0f, true},
                                           SlopeCase{50.0f, false}, SlopeCase{70.0f, false}));

struct LedgeCase {
  float height;
  bool stays_grounded;  // steps down it, rather than falling off it
};

class CharacterLedges : public ::testing::TestWithParam<LedgeCase> {};

TEST_P(CharacterLedges, FollowsLowDropsAndFallsOffHighOnes) {
  const LedgeCase c = GetParam();
  PhysicsWorld world;
  add_floor(world);
  // A platform whose edge is at x = 0 and whose top is the ledge height.
  add_static_box(world, {-5.0f, c.height / 2.0f, 0.0f}, {5.0f, c.height / 2.0f, 5.0f});
  ControllerDesc desc = character_at({-2.0f, c.height, 0.0f});
  desc.step_offset = 0.3f;
  const ControllerId id = world.add_controller(desc);
  walk(world, id, glm::vec3(0.0f), 10);
  ASSERT_TRUE(world.grounded(id));

  bool always_grounded = true;
  float biggest_drop = 0.0f;
  float fall_speed = 0.0f;
  for (int i = 0; i < 100; ++i) {
    fall_speed = world.grounded(id) ? 1.0f : fall_speed + 9.81f * test::kStep;
    const float before = world.controller_position(id).y;
    always_grounded = world.move(id, glm::vec3(2.0f, -fall_speed, 0.0f) * test::kStep).grounded &&
                      always_grounded;
    biggest_drop = std::max(biggest_drop, before - world.controller_position(id).y);
  }
  EXPECT_EQ(always_grounded, c.stays_grounded);
  EXPECT_NEAR(world.controller_position(id).y, 0.0f, 0.02f);
  // Off a high ledge no step drops further than the fall speed carries it.
  if (!c.stays_grounded) {
    EXPECT_LT(biggest_drop, 0.25f);
  }
}

INSTANTIATE_TEST_SUITE_P(Heights, CharacterLedges,
                         ::testing::Values(LedgeCase{0.15f, true}, LedgeCase{0.28f, true},
                                           LedgeCase{1.0f, false}, LedgeCase{3.0f, false}));

TEST(CharacterController, DisabledControllerNeitherMovesNorBlocksNorIsHit) {
  PhysicsWorld world;
  add_floor(world);
  const ControllerId still = world.add_controller(character_at({3.0f, 0.0f, 0.0f}, 11));
  const ControllerId walker = world.add_controller(character_at({0.0f, 0.0f, 0.0f}, 12));

  // Enabled, it is hit by a ray and stops the other controller.
  const auto hit = world.raycast({3.0f, 1.0f, -5.0f}, {0.0f, 0.0f, 1.0f}, 10.0f);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->hit.user_id, 11u);
  EXPECT_EQ(hit->hit.collider, world.controller_collider(still));
  walk(world, walker, {2.0f, 0.0f, 0.0f}, 50);
  EXPECT_NEAR(world.controller_position(walker).x, 2.0f, 0.05f);

  world.set_controller_enabled(still, false);
  EXPECT_FALSE(world.raycast({3.0f, 1.0f, -5.0f}, {0.0f, 0.0f, 1.0f}, 10.0f).has_value());
  EXPECT_EQ(world.move(still, {1.0f, 0.0f, 0.0f}).grounded, false);
  EXPECT_EQ(world.controller_position(still), glm::vec3(3.0f, 0.0f, 0.0f));
  EXPECT_FALSE(world.grounded(still));
  walk(world, walker, {2.0f, 0.0f, 0.0f}, 50);
  EXPECT_GT(world.controller_position(walker).x, 3.5f);
}

TEST(CharacterController, PushesOutOfABodyThatOverlapsIt) {
  PhysicsWorld world;
  add_floor(world);
  const ControllerId id = world.add_controller(character_at({0.0f, 0.0f, 0.0f}));
  // A crate placed half into the capsule from the +x side.
  add_static_box(world, {0.8f, 1.0f, 0.0f}, {0.5f, 1.0f, 0.5f});
  world.move(id, {0.0f, -0.01f, 0.0f});
  EXPECT_NEAR(world.controller_position(id).x, -0.2f, 0.03f);
}

// A kinematic body of two boxes (a compound): a limb on layer 8 reaching
// into the capsule, and a shield on layer 0 farther along x.
TEST(CharacterController, PassesThroughCollidersOnItsPassLayersOnly) {
  for (const bool passes : {true, false}) {
    SCOPED_TRACE(passes ? "passing layer 8" : "passing nothing");
    PhysicsWorld world;
    add_floor(world);
    BodyDesc body;
    body.kinematic = true;
    const BodyId limbs = world.add_body(body);
    ColliderDesc limb;
    limb.shape = BoxShape{{0.3f, 0.5f, 0.3f}};
    limb.pose.position = {0.5f, 1.0f, 0.0f};
    limb.layer = 8;
    world.add_collider(limbs, limb);
    ColliderDesc shield;
    shield.shape = BoxShape{{0.2f, 1.0f, 2.0f}};
    shield.pose.position = {3.0f, 1.0f, 0.0f};
    world.add_collider(limbs, shield);
    world.step(kStep);

    ControllerDesc desc = character_at({0.0f, 0.0f, 0.0f});
    desc.pass_layers = passes ? 1u << 8 : 0u;
    const ControllerId id = world.add_controller(desc);
    walk(world, id, {2.0f, 0.0f, 0.0f}, 100);
    // Through the limb up to the shield's face (x = 2.8), or pushed out of
    // the limb (whose face is x = 0.2) and held there.
    EXPECT_NEAR(world.controller_position(id).x, passes ? 2.3f : -0.3f, 0.05f);
  }
}

TEST(CharacterController, RejectsBadSettings) {
  PhysicsWorld world;
  ControllerDesc desc;
  desc.slope_limit_degrees = 120.0f;
  EXPECT_THROW(world.add_controller(desc), std::invalid_argument);
  desc = ControllerDesc{};
  desc.radius = 0.0f;
  EXPECT_THROW(world.add_controller(desc), std::invalid_argument);
  EXPECT_THROW(world.move(ControllerId{99}, glm::vec3(0.0f)), std::out_of_range);
}

}  // namespace
}  // namespace wf::physics
