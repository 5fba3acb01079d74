/*
 * Checks which events a physics world raises as colliders meet and part: trigger events with their
 * enter, stay and exit phases, and collision events with an impact speed. Tests build a world from
 * the shared scene builders, advance it with step and drain it with take_events, which hands over
 * what has piled up since the last call. The trigger tests pass those batches to a counter that
 * picks out one pair by user id, while a second helper pulls the collision events out of the mix.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "physics_scene.h"

namespace wf::physics {
namespace {

using test::add_dynamic;
using test::add_floor;
using test::add_static_box;
using test::kStep;

// Running totals: count adds to them and nothing resets them, so in a test with several stages
// each expectation covers all the steps since the start.
struct PhaseCounts {
  int enter = 0;
  int stay = 0;
  int exit = 0;
};

// Trigger events of the trigger with `trigger_user` against the collider
// with `other_user`, over the events of one or more steps.
void count(const std::vector<PhysicsEvent>& events, std::uint64_t trigger_user,
           std::uint64_t other_user, PhaseCounts& counts) {
  for (const PhysicsEvent& e : events) {
    const auto* t = std::get_if<TriggerEvent>(&e);
    // The null check has to come first, since an event of another kind leaves t null. Both ids
    // must match, so other pairs in the same batch do not disturb the totals.
    if (t == nullptr || t->trigger.user_id != trigger_user || t->other.user_id != other_user) {
      continue;
    }
    if (t->phase == TriggerPhase::enter) ++counts.enter;
    if (t->phase == TriggerPhase::stay) ++counts.stay;
    if (t->phase == TriggerPhase::exit) ++counts.exit;
  }
}

// Keeps the order in which the world gave the events, which the pair-order test at the end depends
// on.
std::vector<CollisionEvent> collisions(const std::vector<PhysicsEvent>& events) {
  std::vector<CollisionEvent> out;
  for (const PhysicsEvent& e : events) {
    if (const auto* c = std::get_if<CollisionEvent>(&e)) out.push_back(*c);
  }
  return out;
}

TEST(TriggerEvents, ControllerWalkingThroughAVolumeEntersStaysAndExits) {
  PhysicsWorld world;
  add_floor(world);
  add_static_box(world, {3.0f, 1.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, 50, true);
  ControllerDesc desc;
  desc.user_id = 60;
  const ControllerId walker = world.add_controller(desc);

  PhaseCounts counts;
  int steps_inside = 0;
  for (int i = 0; i < 150; ++i) {
    // Each step moves 0.04 units, so 150 steps cover 6 units, enough to clear the far face of the
    // volume at x = 4.
    world.move(walker, {2.0f * kStep, -0.02f, 0.0f});
    world.step(kStep);
    const auto events = world.take_events();
    // Copied before this step's events are added, so that a rise in enter or stay marks the step
    // as one spent inside.
    PhaseCounts before = counts;
    count(events, 50, 60, counts);
    if (counts.enter > before.enter || counts.stay > before.stay) ++steps_inside;
  }
  EXPECT_EQ(counts.enter, 1);
  EXPECT_EQ(counts.exit, 1);
  // The step of entry reports enter and no stay, so 75 steps inside would give 74 stays.
  EXPECT_EQ(counts.stay, steps_inside - 1);
  // The capsule (radius 0.5) overlaps the 2-unit box over 3 units of its walk.
  EXPECT_NEAR(steps_inside, static_cast<int>(3.0f / (2.0f * kStep)), 3);
}

TEST(TriggerEvents, DisablingOrRemovingTheOtherColliderSendsTheExit) {
  PhysicsWorld world;
  add_static_box(world, {0.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f}, 50, true);
  BodyDesc body;
  body.kinematic = true;
  body.user_id = 70;
  const BodyId crate = world.add_body(body);
  ColliderDesc box;
  box.shape = BoxShape{{0.5f, 0.5f, 0.5f}};
  box.user_id = 71;
  const ColliderId solid = world.add_collider(crate, box);

  PhaseCounts counts;
  // The events of both steps wait in the world until taken: the first step gives the enter, the
  // second the stay.
  world.step(kStep);
  world.step(kStep);
  count(world.take_events(), 50, 71, counts);
  EXPECT_EQ(counts.enter, 1);
  EXPECT_EQ(counts.stay, 1);

  world.set_collider_enabled(solid, false);
  world.step(kStep);
  // A further step with the collider still disabled must not send the exit again, or the total
  // would be 2.
  world.step(kStep);
  count(world.take_events(), 50, 71, counts);
  EXPECT_EQ(counts.exit, 1);

  world.set_collider_enabled(solid, true);
  world.step(kStep);
  count(world.take_events(), 50, 71, counts);
  EXPECT_EQ(counts.enter, 2);

  // Removal reports the exit with the ids the collider had.
  world.remove_body(crate);
  world.step(kStep);
  const auto events = world.take_events();
  // The batch was drained before the removal, so the exit is the only event left, and it is sent
  // although the body is already gone.
  ASSERT_EQ(events.size(), 1u);
  const auto& exit = std::get<TriggerEvent>(events[0]);
  EXPECT_EQ(exit.phase, TriggerPhase::exit);
  EXPECT_EQ(exit.other.collider, solid);
  EXPECT_EQ(exit.other.body, crate);
  // 70 is the body's own id while its collider had 71, so mixing up the two would show here.
  EXPECT_EQ(exit.other.body_user_id, 70u);
}

// Each overlap lasts a single step before one side is switched off, which is why two enters and
// two exits come with no stay at all.
TEST(TriggerEvents, DisablingTheTriggerOrTheControllerSendsTheExit) {
  PhysicsWorld world;
  const ColliderId volume = add_static_box(world, {0.0f, 1.0f, 0.0f}, {2.0f, 2.0f, 2.0f}, 50, true);
  ControllerDesc desc;
  desc.user_id = 60;
  const ControllerId character = world.add_controller(desc);

  PhaseCounts counts;
  world.step(kStep);
  world.set_controller_enabled(character, false);
  world.step(kStep);
  count(world.take_events(), 50, 60, counts);
  EXPECT_EQ(counts.enter, 1);
  EXPECT_EQ(counts.exit, 1);

  world.set_controller_enabled(character, true);
  world.step(kStep);
  world.set_collider_enabled(volume, false);
  world.step(kStep);
  world.step(kStep);
  count(world.take_events(), 50, 60, counts);
  EXPECT_EQ(counts.enter, 2);
  EXPECT_EQ(counts.exit, 2);
  EXPECT_EQ(counts.stay, 0);
}

TEST(TriggerEvents, GrowingASphereTriggerTakesInWhatItNowReaches) {
  PhysicsWorld world;
  BodyDesc sensor_body;
  sensor_body.kinematic = true;
  const BodyId sensor = world.add_body(sensor_body);
  ColliderDesc sight;
  sight.shape = SphereShape{1.0f};
  sight.trigger = true;
  sight.user_id = 80;
  const ColliderId sphere = world.add_collider(sensor, sight);
  add_static_box(world, {4.0f, 0.0f, 0.0f}, {0.5f, 0.5f, 0.5f}, 81);

  // Static things are seen by a trigger that moves with a body.
  PhaseCounts counts;
  // The box's near face is at x = 3.5: radius 1 falls short of it and radius 4 reaches 0.5 past
  // it. Nothing moves in between, so the new radius alone has to bring on the enter.
  world.step(kStep);
  count(world.take_events(), 80, 81, counts);
  EXPECT_EQ(counts.enter, 0);

  world.set_sphere_radius(sphere, 4.0f);
  EXPECT_FLOAT_EQ(world.sphere_radius(sphere), 4.0f);
  world.step(kStep);
  count(world.take_events(), 80, 81, counts);
  EXPECT_EQ(counts.enter, 1);

  // Moving the body carries the trigger away.
  world.set_body_pose(sensor, Pose{{-10.0f, 0.0f, 0.0f}});
  // From x = -10 the sphere reaches no further than x = -6.
  world.step(kStep);
  count(world.take_events(), 80, 81, counts);
  EXPECT_EQ(counts.exit, 1);
}

TEST(CollisionEvents, FallingBodyReportsOneEntryWithItsImpactSpeed) {
  PhysicsWorld world;
  add_floor(world, 0.0f, 1);
  const float drop = 2.0f;
  const BodyId ball = add_dynamic(world, {0.0f, 0.5f + drop, 0.0f}, SphereShape{0.5f}, 20);

  std::vector<CollisionEvent> entries;
  // The 2 unit fall takes about 0.64 seconds, or 32 steps. The remaining steps leave the ball on
  // the floor, where repeated reports would show up.
  for (int i = 0; i < 150; ++i) {
    world.step(kStep);
    for (const CollisionEvent& e : collisions(world.take_events())) entries.push_back(e);
  }
  ASSERT_EQ(entries.size(), 1u);  // resting afterwards adds no further entries
  const CollisionEvent& hit = entries[0];
  EXPECT_EQ(hit.first.user_id, 1u);  // the floor has the lower id
  EXPECT_EQ(hit.first.body, BodyId::none);
  EXPECT_EQ(hit.second.user_id, 20u);
  EXPECT_EQ(hit.second.body, ball);
  // Free fall gives sqrt(2 * 9.81 * 2), about 6.26. Gravity adds roughly 0.2 per step, so the
  // tolerance amounts to about two steps.
  EXPECT_NEAR(hit.relative_speed, std::sqrt(2.0f * 9.81f * drop), 0.4f);
}

TEST(CollisionEvents, DynamicBodyHittingAKinematicPartNamesBothBodies) {
  PhysicsWorld world;
  // With no gravity the bullet keeps the speed it is given, so the impact speed can be checked to
  // within 0.01.
  world.set_gravity(glm::vec3(0.0f));
  BodyDesc part_desc;
  part_desc.kinematic = true;
  part_desc.user_id = 30;
  const BodyId part = world.add_body(part_desc);
  ColliderDesc limb;
  limb.shape = CapsuleShape{0.2f, 1.0f};
  limb.user_id = 31;
  world.add_collider(part, limb);
  const BodyId bullet = add_dynamic(world, {-3.0f, 0.0f, 0.0f}, SphereShape{0.05f}, 40);
  world.set_linear_velocity(bullet, {20.0f, 0.0f, 0.0f});

  std::vector<CollisionEvent> entries;
  // The bullet covers 0.4 units a step and needs fewer than 8 steps for the 3 units to the part's
  // centre; the others would reveal a second entry.
  for (int i = 0; i < 20; ++i) {
    world.step(kStep);
    for (const CollisionEvent& e : collisions(world.take_events())) entries.push_back(e);
  }
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].first.body, part);
  EXPECT_EQ(entries[0].first.user_id, 31u);
  EXPECT_EQ(entries[0].first.body_user_id, 30u);
  EXPECT_EQ(entries[0].second.body, bullet);
  EXPECT_NEAR(entries[0].relative_speed, 20.0f, 0.01f);
}

TEST(CollisionEvents, KinematicOnlyContactsRaiseNothing) {
  PhysicsWorld world;
  add_floor(world);
  BodyDesc desc;
  desc.kinematic = true;
  // The box reaches down to y = -0.1 and overlaps the floor by 0.1, so there is a contact to
  // report; it stays silent because neither side is dynamic.
  desc.pose.position = {0.0f, 0.4f, 0.0f};
  const BodyId a = world.add_body(desc);
  ColliderDesc box;
  box.shape = BoxShape{{0.5f, 0.5f, 0.5f}};
  world.add_collider(a, box);
  world.step(kStep);
  EXPECT_TRUE(world.take_events().empty());
}

TEST(PhysicsEvents, EventsOfAStepAreOrderedByPair) {
  PhysicsWorld world;
  add_floor(world, 0.0f, 1);
  // Bodies added in reverse of where they land, so contact order differs
  // from id order.
  add_dynamic(world, {4.0f, 0.6f, 0.0f}, SphereShape{0.5f}, 3);
  // All three balls start 0.1 above the floor and so land together, which puts their events in one
  // step to be sorted.
  add_dynamic(world, {0.0f, 0.6f, 0.0f}, SphereShape{0.5f}, 2);
  add_dynamic(world, {-4.0f, 0.6f, 0.0f}, SphereShape{0.5f}, 4);
  std::vector<std::pair<ColliderId, ColliderId>> order;
  for (int i = 0; i < 20; ++i) {
    world.step(kStep);
    for (const CollisionEvent& e : collisions(world.take_events())) {
      order.emplace_back(e.first.collider, e.second.collider);
    }
  }
  ASSERT_EQ(order.size(), 3u);
  // Pairs compare by first id, then by second. The floor is first in each, so this checks that the
  // balls' collider ids rise; the user ids 3, 2, 4 play no part.
  EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
}

}  // namespace
}  // namespace wf::physics
