/*
 * Walks agents over a flat ground with a block in its middle and checks where they go, how fast,
 * and when they count as arrived. Most of the tests share a fixture that builds a mesh from that
 * ground and a world on top of it; the last one builds a long strip of its own to cross tile
 * borders. A test adds an agent, gives it a destination and then steps the world by a fixed time,
 * since agents move only in an update. Positions and velocities are read back between the steps,
 * and loops that wait for an arrival have a time limit, so a stuck agent fails its test instead of
 * hanging it.
 */
#include "wf/navigation/nav_world.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "nav_scene.h"

namespace wf::navigation {
namespace {

using test::flat_distance;
using test::over_block;

// 50 updates make one second, so the loops of 50 steps below each run for a second.
constexpr float kStep = 1.0f / 50.0f;

class NavWorldTest : public ::testing::Test {
 protected:
  // gtest makes a new fixture for each test, so no agent or destination carries over from one to
  // the next.
  NavWorldTest() : mesh_(NavMesh::build(test::ground_with_block(), NavBuildSettings{})) {}

  NavAgentId walker(glm::vec3 at, float speed = 3.5f) {
    NavAgentDesc desc;
    desc.position = at;
    desc.speed = speed;
    desc.user_id = 5;
    return world_.add_agent(desc);
  }

  // Steps until the agent arrives or `seconds` pass; false on time-out.
  bool run_until_arrived(NavAgentId agent, float seconds) {
    // Arrival is asked after each update, so even an agent already at its goal takes one step, and
    // a limit of 0 returns false without any.
    for (float t = 0.0f; t < seconds; t += kStep) {
      world_.update(kStep);
      if (world_.arrived(agent)) return true;
    }
    return false;
  }

  // The mesh must stay declared before the world: members are built in this order and destroyed in
  // reverse, so the mesh is ready when the world is made from it and is still there when the world
  // goes.
  NavMesh mesh_;
  NavWorld world_{mesh_};
};

TEST_F(NavWorldTest, AgentWalksAroundTheBlockAndStandsStillAtTheEnd) {
  const NavAgentId agent = walker({-5.0f, 0.0f, 0.0f});
  EXPECT_TRUE(world_.on_mesh(agent));
  EXPECT_EQ(world_.user_id(agent), 5u);
  ASSERT_TRUE(world_.set_destination(agent, {5.0f, 0.0f, 0.0f}));

  bool crossed = false;
  float top_speed = 0.0f;
  // The way round a corner of the block is about 16 units, under 5 seconds at 3.5 a second, so 15
  // leaves ample room.
  for (float t = 0.0f; t < 15.0f && !world_.arrived(agent); t += kStep) {
    world_.update(kStep);
    // The straight line between the two points runs through the block. The margin of 0.3 is less
    // than the agent's radius, so an agent brushing along the edge does not count as crossing.
    crossed = crossed || over_block(world_.position(agent), 0.3f);
    top_speed = std::max(top_speed, glm::length(world_.velocity(agent)));
  }
  ASSERT_TRUE(world_.arrived(agent));
  EXPECT_FALSE(crossed);
  EXPECT_NEAR(top_speed, 3.5f, 0.05f);
  EXPECT_LT(flat_distance(world_.position(agent), glm::vec3(5.0f, 0.0f, 0.0f)), 0.1f);
  EXPECT_EQ(world_.velocity(agent), glm::vec3(0.0f));

  // It stays put, and asking for the same place again changes nothing.
  const glm::vec3 rest = world_.position(agent);
  EXPECT_TRUE(world_.set_destination(agent, {5.0f, 0.0f, 0.0f}));
  for (int i = 0; i < 20; ++i) world_.update(kStep);
  EXPECT_TRUE(world_.arrived(agent));
  EXPECT_EQ(world_.position(agent), rest);
  EXPECT_EQ(world_.velocity(agent), glm::vec3(0.0f));
}

TEST_F(NavWorldTest, DestinationOffTheMeshLeadsToTheNearestPointOnIt) {
  const NavAgentId agent = walker({5.0f, 0.0f, 0.0f});
  // The mesh ends one agent radius (rounded up to whole cells) inside the
  // ground's edge at x = 10.
  ASSERT_TRUE(world_.set_destination(agent, {15.0f, 0.0f, 2.0f}));
  // The dereference relies on the assertion above: a destination was accepted, so there is one to
  // read.
  const glm::vec3 goal = *world_.destination(agent);
  EXPECT_NEAR(goal.x, test::kHalfGround - 0.6f, 0.25f);
  EXPECT_NEAR(goal.z, 2.0f, 0.25f);
  ASSERT_TRUE(run_until_arrived(agent, 10.0f));
  EXPECT_LT(glm::distance(world_.position(agent), goal), 0.1f);

  // Too far from any mesh: refused, the old destination stays.
  EXPECT_FALSE(world_.set_destination(agent, {100.0f, 0.0f, 0.0f}));
  EXPECT_EQ(world_.destination(agent), goal);
}

TEST_F(NavWorldTest, StoppedAgentStandsAndResumesItsWay) {
  const NavAgentId agent = walker({-8.0f, 0.0f, 8.0f});
  world_.set_destination(agent, {8.0f, 0.0f, 8.0f});
  // A second is enough to get moving but not to cover the 16 units, so the agent is stopped in
  // mid-walk.
  for (int i = 0; i < 50; ++i) world_.update(kStep);
  EXPECT_GT(glm::length(world_.velocity(agent)), 1.0f);

  world_.stop(agent);
  EXPECT_TRUE(world_.stopped(agent));
  // The velocity is zero at once, with no update in between.
  EXPECT_EQ(world_.velocity(agent), glm::vec3(0.0f));
  const glm::vec3 held = world_.position(agent);
  for (int i = 0; i < 50; ++i) world_.update(kStep);
  EXPECT_EQ(world_.position(agent), held);
  EXPECT_FALSE(world_.arrived(agent));

  // Stopping kept the destination, so the agent walks on without being given it again.
  world_.resume(agent);
  EXPECT_FALSE(world_.stopped(agent));
  ASSERT_TRUE(run_until_arrived(agent, 10.0f));
  EXPECT_LT(flat_distance(world_.position(agent), glm::vec3(8.0f, 0.0f, 8.0f)), 0.1f);
}

TEST_F(NavWorldTest, StoppingDistanceEndsTheWalkEarly) {
  NavAgentDesc desc;
  desc.position = {-8.0f, 0.0f, 8.0f};
  desc.stopping_distance = 2.0f;
  const NavAgentId agent = world_.add_agent(desc);
  world_.set_destination(agent, {8.0f, 0.0f, 8.0f});
  ASSERT_TRUE(run_until_arrived(agent, 10.0f));
  const float left = flat_distance(world_.position(agent), glm::vec3(8.0f, 0.0f, 8.0f));
  // The two bounds together show that the walk ended on reaching the distance of 2: the agent came
  // that near and did not go on towards the point.
  EXPECT_LE(left, 2.0f);
  EXPECT_GT(left, 1.8f);
  EXPECT_EQ(world_.velocity(agent), glm::vec3(0.0f));
}

TEST_F(NavWorldTest, SpeedChangesTakeEffect) {
  const NavAgentId agent = walker({-8.0f, 0.0f, 8.0f}, 0.0f);
  world_.set_destination(agent, {8.0f, 0.0f, 8.0f});
  for (int i = 0; i < 50; ++i) world_.update(kStep);
  EXPECT_EQ(world_.velocity(agent), glm::vec3(0.0f));
  EXPECT_NEAR(world_.position(agent).x, -8.0f, 1e-3f);

  // The new speed acts on the destination set earlier. At an acceleration of 100 the agent needs
  // about a hundredth of a second to reach it, so the speed is steady when measured.
  world_.set_speed(agent, 1.0f);
  world_.set_acceleration(agent, 100.0f);
  for (int i = 0; i < 50; ++i) world_.update(kStep);
  EXPECT_NEAR(glm::length(world_.velocity(agent)), 1.0f, 0.01f);
  EXPECT_FLOAT_EQ(world_.speed(agent), 1.0f);
  world_.set_angular_speed(agent, 360.0f);
  EXPECT_FLOAT_EQ(world_.angular_speed(agent), 360.0f);
}

TEST_F(NavWorldTest, AgentsKeepApart) {
  const NavAgentId a = walker({-8.0f, 0.0f, 8.0f});
  const NavAgentId b = walker({8.0f, 0.0f, 8.0f});
  world_.set_destination(a, {8.0f, 0.0f, 8.0f});
  world_.set_destination(b, {-8.0f, 0.0f, 8.0f});
  float closest = 100.0f;
  // The agents start 16 apart and close at up to 7 units a second, so they meet after some 2.3
  // seconds, well within these 8.
  for (int i = 0; i < 400; ++i) {
    world_.update(kStep);
    closest = std::min(closest, glm::distance(world_.position(a), world_.position(b)));
  }
  EXPECT_GT(closest, 0.8f);  // two radii of 0.5, give or take the steering
}

TEST_F(NavWorldTest, AgentsOffTheMeshAndUnknownIds) {
  // An agent far from the mesh still gets a valid id; it is merely not on the mesh.
  const NavAgentId lost = walker({0.0f, 50.0f, 100.0f});
  EXPECT_FALSE(world_.on_mesh(lost));
  const NavAgentId agent = walker({-5.0f, 0.0f, 0.0f});
  world_.warp(agent, {5.0f, 0.0f, 5.0f});
  EXPECT_TRUE(world_.on_mesh(agent));
  EXPECT_LT(glm::distance(world_.position(agent), glm::vec3(5.0f, 0.0f, 5.0f)), 0.15f);
  world_.remove_agent(agent);
  EXPECT_THROW(world_.position(agent), std::out_of_range);
  // The next agent takes the place just freed; the old id still names nothing.
  const NavAgentId successor = walker({-5.0f, 0.0f, 0.0f});
  EXPECT_NE(successor, agent);
  EXPECT_THROW(world_.position(agent), std::out_of_range);
  EXPECT_TRUE(world_.on_mesh(successor));
  // The id is a known one, so it is the negative speed that is refused here, with a different
  // exception from that for an unknown id.
  EXPECT_THROW(world_.set_speed(lost, -1.0f), std::invalid_argument);
}

TEST(NavWorldTiles, AgentWalksAcrossTileBordersToItsDestination) {
  // 130 units: three tiles of about 48 along x.
  NavGeometry g;
  test::add_quad(g, {0, 0, -10}, {0, 0, 10}, {130, 0, 10}, {130, 0, -10}, 0);
  NavMesh mesh = NavMesh::build(g, NavBuildSettings{});
  NavWorld world(mesh);
  NavAgentDesc desc;
  desc.position = {2, 0, 0};
  desc.speed = 6.0f;
  const NavAgentId agent = world.add_agent(desc);
  ASSERT_TRUE(world.set_destination(agent, {125, 0, 0}));
  float farthest = 0.0f;
  for (float t = 0.0f; t < 40.0f && !world.arrived(agent); t += kStep) {
    world.update(kStep);
    // Start and goal both have z = 0, so any z along the way is a detour, to whichever side.
    farthest = std::max(farthest, std::abs(world.position(agent).z));
  }
  ASSERT_TRUE(world.arrived(agent));
  EXPECT_LT(flat_distance(world.position(agent), glm::vec3(125, 0, 0)), 0.1f);
  EXPECT_LT(farthest, 0.1f);  // straight on, not drawn aside at a border
}

}  // namespace
}  // namespace wf::navigation
