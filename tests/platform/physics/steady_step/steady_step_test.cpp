// A steady physics step allocates nothing, events and all: crates stacked on
// the floor, a ball at rest inside a trigger, handlers on every party.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine_fixture.h"
#include "wf/physics/collider.h"
#include "wf/physics/physics_system.h"
#include "wf/stats/heap_counter.h"

namespace wf::test {
namespace {

// Counts what it is told, without allocating.
class Tally : public Component {
 public:
  WF_COMPONENT_TYPE(Tally)
  int stays = 0;
  int collisions = 0;
  void on_trigger_stay(physics::Collider& /*other*/) override { ++stays; }
  void on_collision(const physics::Collision& /*collision*/) override { ++collisions; }
};
// Left empty, so no field is described; the scene below gives Tally no "fields" either.
void Tally::describe(TypeBuilder<Tally>& /*t*/) {}
WF_REGISTER_COMPONENT(Tally);

class SteadyStep : public EngineFixture {
 protected:
  void SetUp() override { start_engine(); }
};

// Lets the scene settle first, then compares this thread's heap count before and after 100 further
// steps.
TEST_F(SteadyStep, RestingBodiesAndATriggerStayStepWithoutAllocating) {
  // The floor is 1 thick and centred at y = -0.5, so its top is y = 0. Zone, 2 on each edge around
  // (3, 1, 0), reaches from x 2 to 4 and y 0 to 2, which holds the ball's centre at (3, 0.5, 0).
  load("scenes/rest.json", R"({"objects": [
    {"name": "Floor", "position": [0, -0.5, 0],
     "components": [{"type": "BoxCollider", "fields": {"size": [100, 1, 100]}}, {"type": "Tally"}]},
    {"name": "Crate1", "position": [0, 0.5, 0],
     "components": [{"type": "BoxCollider"}, {"type": "RigidBody"}, {"type": "Tally"}]},
    {"name": "Crate2", "position": [0, 1.5, 0],
     "components": [{"type": "BoxCollider"}, {"type": "RigidBody"}, {"type": "Tally"}]},
    {"name": "Ball", "position": [3, 0.5, 0],
     "components": [{"type": "SphereCollider"}, {"type": "RigidBody"}, {"type": "Tally"}]},
    {"name": "Zone", "position": [3, 1, 0],
     "components": [{"type": "BoxCollider", "fields": {"trigger": true, "size": [2, 2, 2]}},
                    {"type": "Tally"}]}]})");
  physics::PhysicsSystem& physics = engine->system<physics::PhysicsSystem>();
  const float step = engine->time().fixed_delta();
  // Whatever is allocated while contacts first form falls in these steps, before the baseline is
  // read.
  for (int i = 0; i < 150; ++i) physics.physics_step(step);
  Tally& zone = *engine->find("/Zone")->get_component<Tally>();
  const Tally& crate = *engine->find("/Crate1")->get_component<Tally>();
  // Without contacts the zero below would prove nothing, as the collision handlers would never
  // have run.
  ASSERT_GT(crate.collisions, 0) << "the crates landed";
  const int stays_before = zone.stays;

  constexpr int kSteps = 100;
  // The counter covers the calling thread, so the steps have to run on that same thread to be
  // measured.
  const std::uint64_t before = stats::heap_allocations_on_this_thread();
  for (int i = 0; i < kSteps; ++i) physics.physics_step(step);
  EXPECT_EQ(stats::heap_allocations_on_this_thread() - before, 0u);
  // A dropped or doubled event would show here: 100 steps must add exactly 100 stays.
  EXPECT_EQ(zone.stays - stays_before, kSteps) << "the ball stays in the zone every step";
}

}  // namespace
}  // namespace wf::test
