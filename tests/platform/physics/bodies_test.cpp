/*
 * Exercises PhysicsWorld directly, without engine objects or scene files. A test creates its own
 * world, fills it through descriptors or the shared helpers, advances it in fixed steps and reads
 * poses and speeds back by id. Kinematic bodies are driven by setting a pose before a step,
 * dynamic ones only by the simulation, and the rag doll test switches bodies from the first kind
 * to the second. One scenario is run twice to compare the results bit for bit, and the last test
 * expects exceptions for bad descriptors, values and ids.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "physics_scene.h"

namespace wf::physics {
namespace {

using test::add_dynamic;
using test::add_floor;
using test::kStep;
using test::run_steps;

TEST(RigidBody, DynamicBodyFallsAndRestsOnTheGround) {
  PhysicsWorld world;
  add_floor(world);
  const BodyId box = add_dynamic(world, {0.0f, 3.0f, 0.0f}, BoxShape{{0.5f, 0.5f, 0.5f}});
  // Checked early, while the box is still in the air; the next 200 steps let it land and settle.
  run_steps(world, 10);
  EXPECT_LT(world.linear_velocity(box).y, -1.0f);
  run_steps(world, 200);
  // The half extent is 0.5, so a box lying flat on the floor has its centre at that height.
  EXPECT_NEAR(world.body_pose(box).position.y, 0.5f, 0.02f);
  EXPECT_LT(world.speed(box), 0.05f);
}

TEST(RigidBody, KinematicBodyFollowsItsPosesAndPushesDynamicOnes) {
  PhysicsWorld world;
  // Without gravity the paddle is the only thing that can set the ball in motion.
  world.set_gravity(glm::vec3(0.0f));
  BodyDesc paddle_desc;
  paddle_desc.kinematic = true;
  const BodyId paddle = world.add_body(paddle_desc);
  ColliderDesc plate;
  plate.shape = BoxShape{{0.1f, 1.0f, 1.0f}};
  world.add_collider(paddle, plate);
  const BodyId ball = add_dynamic(world, {1.0f, 0.0f, 0.0f}, SphereShape{0.3f});

  for (int i = 1; i <= 40; ++i) {
    // The pose is set before the step, which turns the change into a velocity: 0.05 units per step
    // is 0.05 / kStep. That velocity is what lets the paddle push instead of just appearing inside
    // the ball.
    world.set_body_pose(paddle, Pose{{0.05f * static_cast<float>(i), 0.0f, 0.0f}});
    world.step(kStep);
  }
  EXPECT_NEAR(world.body_pose(paddle).position.x, 2.0f, 1e-5f);
  EXPECT_NEAR(world.linear_velocity(paddle).x, 0.05f / kStep, 1e-2f);
  // The paddle ends at x = 2 with its front face at 2.1, so a ball of radius 0.3 in front of it
  // has its centre at 2.4 or beyond. The limit leaves 0.1 for contact slack.
  EXPECT_GT(world.body_pose(ball).position.x, 2.3f);  // pushed ahead of the paddle

  // A teleport carries no velocity.
  world.teleport_body(paddle, Pose{{-5.0f, 0.0f, 0.0f}});
  // The jump of 7 units would give a huge speed if it were treated like a set pose.
  world.step(kStep);
  EXPECT_NEAR(world.speed(paddle), 0.0f, 1e-5f);
}

TEST(RigidBody, FrozenRotationKeepsTheBodyUpright) {
  PhysicsWorld world;
  add_floor(world);
  BodyDesc desc;
  desc.freeze_rotation = true;
  desc.pose.position = {0.0f, 2.0f, 0.0f};
  desc.pose.rotation = glm::angleAxis(0.3f, glm::vec3(0.0f, 0.0f, 1.0f));
  const BodyId tilted = world.add_body(desc);
  ColliderDesc box;
  box.shape = BoxShape{{0.5f, 0.5f, 0.5f}};
  world.add_collider(tilted, box);
  // Landing on a corner would tip an unfrozen box over.
  run_steps(world, 150);
  const glm::quat r = world.body_pose(tilted).rotation;
  // The body starts 0.3 radians off upright and must keep that angle: freezing holds the rotation
  // it has and does not straighten it.
  EXPECT_NEAR(glm::angle(r), 0.3f, 1e-4f);
  EXPECT_TRUE(world.rotation_frozen(tilted));
}

TEST(RagDoll, KinematicPartsSwitchedToDynamicFallAndRest) {
  PhysicsWorld world;
  // Height-field ground, as in the exploration world.
  ColliderDesc ground;
  // Five samples a side at a spacing of 2 span 8 units, so the shift by -4 below puts the middle
  // of the field at the origin. The 25 heights are one for each sample.
  ground.shape = HeightFieldShape{5, 5, 2.0f, std::vector<float>(25, 0.0f)};
  ground.pose.position = {-4.0f, 0.0f, -4.0f};
  world.add_collider(BodyId::none, ground);

  struct Part {
    glm::vec3 position;
    float lean;  // radians about z: a body is never perfectly upright when it dies
    ColliderShape shape;
  };
  // The order matters further down, where bodies[0] is taken to be the head.
  const std::vector<Part> parts = {
      {{0.0f, 1.6f, 0.0f}, 0.0f, SphereShape{0.15f}},             // head
      {{0.0f, 1.1f, 0.0f}, 0.1f, BoxShape{{0.2f, 0.3f, 0.12f}}},  // torso
      {{-0.35f, 1.1f, 0.0f}, 0.2f, CapsuleShape{0.06f, 0.6f}},    // arms
      {{0.35f, 1.1f, 0.0f}, -0.1f, CapsuleShape{0.06f, 0.6f}},
      {{-0.12f, 0.45f, 0.0f}, 0.15f, CapsuleShape{0.08f, 0.8f}},  // legs
      {{0.12f, 0.45f, 0.0f}, 0.1f, CapsuleShape{0.08f, 0.8f}},
  };
  std::vector<BodyId> bodies;
  std::vector<ColliderId> colliders;
  for (const Part& part : parts) {
    BodyDesc desc;
    desc.kinematic = true;
    desc.pose.position = part.position;
    desc.pose.rotation = glm::angleAxis(part.lean, glm::vec3(0.0f, 0.0f, 1.0f));
    desc.angular_damping = 0.3f;
    bodies.push_back(world.add_body(desc));
    ColliderDesc collider;
    collider.shape = part.shape;
    // Colliders stay off while the parts are kinematic and are switched on through the ids kept
    // here.
    collider.enabled = false;
    colliders.push_back(world.add_collider(bodies.back(), collider));
  }

  // While alive nothing moves.
  run_steps(world, 20);
  for (std::size_t i = 0; i < parts.size(); ++i) {
    // Exact equality: neither gravity nor the steps may touch a kinematic body whose pose nobody
    // sets.
    EXPECT_EQ(world.body_pose(bodies[i]).position, parts[i].position);
  }

  for (std::size_t i = 0; i < parts.size(); ++i) {
    // Both switches happen before the next step, so no part falls for a moment without a collider
    // to stop it.
    world.set_collider_enabled(colliders[i], true);
    world.set_kinematic(bodies[i], false);
  }
  run_steps(world, 400);
  EXPECT_LT(world.body_pose(bodies[0]).position.y, 0.3f);  // the head came down
  for (const BodyId body : bodies) {
    const float y = world.body_pose(body).position.y;
    EXPECT_GT(y, 0.0f);   // on the ground, not through it
    EXPECT_LT(y, 0.45f);  // and lying down
    EXPECT_LT(world.speed(body), 0.05f);
  }
}

// Several bodies, a controller and a trigger: the outcome must be bit-equal.
std::vector<float> run_scenario() {
  PhysicsWorld world;
  add_floor(world);
  std::vector<BodyId> bodies;
  for (int i = 0; i < 8; ++i) {
    const float f = static_cast<float>(i);
    // Neighbours are 0.7 apart in height and at most 0.6 tall, so they start clear of each other;
    // the sideways offsets then make them land askew and tumble, which is where small differences
    // would grow.
    bodies.push_back(add_dynamic(world, {0.3f * f - 1.0f, 1.0f + 0.7f * f, 0.1f * f},
                                 i % 2 == 0 ? ColliderShape{BoxShape{{0.3f, 0.3f, 0.3f}}}
                                            : ColliderShape{SphereShape{0.3f}}));
  }
  test::add_static_box(world, {0.0f, 1.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, 0, true);
  ControllerDesc desc;
  desc.position = {-3.0f, 0.0f, 0.0f};
  const ControllerId walker = world.add_controller(desc);
  std::vector<float> out;
  for (int i = 0; i < 200; ++i) {
    // Over 200 steps this asks for 8 units along x, from -3 towards 5, which takes the controller
    // through the area where the bodies come down.
    world.move(walker, {0.04f, -0.02f, 0.01f});
    world.step(kStep);
    // Recording the count per step makes a shifted event visible even if the final poses agree.
    // The result holds 200 counts, 8 x 7 pose values and 3 for the controller: 259 floats.
    out.push_back(static_cast<float>(world.take_events().size()));
  }
  for (const BodyId body : bodies) {
    const Pose p = world.body_pose(body);
    out.insert(out.end(), {p.position.x, p.position.y, p.position.z, p.rotation.w, p.rotation.x,
                           p.rotation.y, p.rotation.z});
  }
  const glm::vec3 c = world.controller_position(walker);
  out.insert(out.end(), {c.x, c.y, c.z});
  return out;
}

TEST(PhysicsWorld, SameCallsGiveBitIdenticalResults) {
  const std::vector<float> first = run_scenario();
  const std::vector<float> second = run_scenario();
  ASSERT_EQ(first.size(), second.size());
  // Comparing bytes is stricter than comparing floats, which would take 0.0 and -0.0 for the same
  // value.
  EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
}

TEST(PhysicsWorld, RejectsMalformedInput) {
  PhysicsWorld world;
  const BodyId body = world.add_body(BodyDesc{});
  ColliderDesc ground;
  ground.shape = HeightFieldShape{2, 2, 1.0f, {0, 0, 0, 0}};
  // The field itself is well formed with 4 heights for 2 x 2 samples, so the refusal comes from
  // attaching it to a body.
  EXPECT_THROW(world.add_collider(body, ground), std::invalid_argument);
  // Now without a body, but 3 x 3 samples need 9 heights and only 3 are given.
  ground.shape = HeightFieldShape{3, 3, 1.0f, {0, 0, 0}};
  EXPECT_THROW(world.add_collider(BodyId::none, ground), std::invalid_argument);
  ColliderDesc mesh;
  // Index 2 points past the two vertices.
  mesh.shape = TriangleMeshShape{{{0, 0, 0}, {1, 0, 0}}, {0, 1, 2}};
  EXPECT_THROW(world.add_collider(BodyId::none, mesh), std::invalid_argument);
  BodyDesc weightless;
  weightless.mass = 0.0f;
  EXPECT_THROW(world.add_body(weightless), std::invalid_argument);
  const ColliderId box = world.add_collider(body, ColliderDesc{});
  // The collider is valid but not a sphere, so it has no radius to set.
  EXPECT_THROW(world.set_sphere_radius(box, 1.0f), std::invalid_argument);
  EXPECT_THROW(world.step(0.0f), std::invalid_argument);
  EXPECT_THROW(world.body_pose(BodyId{42}), std::out_of_range);
  world.remove_body(body);
  // Removing a body takes its colliders along, which makes their ids unknown.
  EXPECT_THROW(world.collider_enabled(box), std::out_of_range);
}

}  // namespace
}  // namespace wf::physics
