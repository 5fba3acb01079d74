// A physics step with awake, touching bodies: the engine (rigid body and
// collider components, the physics system, its contact tracking and events)
// against raw Bullet stepping the same layout. Both sides count the heap
// allocations of a steady step and the contact points that step solved.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <vector>

#include "wf/core/engine.h"
#include "wf/physics/collider.h"
#include "wf/physics/physics_system.h"
#include "wf/physics/rigid_body.h"
#include "wf/stats/heap_counter.h"

namespace {

constexpr float kStep = 0.02f;
constexpr int kSettleSteps = 150;

// Bodies in a grid of stacks of three on a floor, spheres and boxes in turn,
// kept awake so that every step solves their contacts.
wf::vec3 place_of(int i, int count) {
  const int columns = static_cast<int>(std::sqrt(static_cast<float>(count / 3))) + 1;
  const int stack = i / 3;
  return {static_cast<float>(stack % columns) * 1.5f, 0.5f + static_cast<float>(i % 3) * 1.01f,
          static_cast<float>(stack / columns) * 1.5f};
}

bool is_sphere(int i) {
  return i % 2 == 0;
}

void keep_awake(btDiscreteDynamicsWorld& world) {
  for (int i = 0; i < world.getNumCollisionObjects(); ++i) {
    btCollisionObject* o = world.getCollisionObjectArray()[i];
    if (!o->isStaticOrKinematicObject()) o->forceActivationState(DISABLE_DEACTIVATION);
  }
}

int contact_points(btDiscreteDynamicsWorld& world) {
  int points = 0;
  btDispatcher& dispatcher = *world.getDispatcher();
  for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
    points += dispatcher.getManifoldByIndexInternal(m)->getNumContacts();
  }
  return points;
}

// Runs `step` under the benchmark and reports allocations per step and the
// contact points of the last step.
template <typename Step>
void measure(benchmark::State& state, btDiscreteDynamicsWorld& world, Step&& step) {
  keep_awake(world);
  for (int i = 0; i < kSettleSteps; ++i) step();
  const std::uint64_t before = wf::stats::heap_allocations_on_this_thread();
  std::int64_t steps = 0;
  for (auto _ : state) {
    step();
    ++steps;
  }
  const std::uint64_t made = wf::stats::heap_allocations_on_this_thread() - before;
  state.counters["allocs_per_step"] = static_cast<double>(made) / static_cast<double>(steps);
  state.counters["contact_points"] = contact_points(world);
}

void engine_step(benchmark::State& state, int count) {
  wf::EngineConfig config;
  config.data_folder = ".";
  wf::Engine engine(config);
  engine.time().set_fixed_delta(1000.0f);
  wf::Object& floor = engine.create_object("Floor");
  floor.transform().set_position({0, -0.5f, 0});
  floor.set_active(false);  // so that the collider enters the world with its size
  floor.add_component<wf::physics::BoxCollider>().size = {400, 1, 400};
  floor.set_active(true);
  for (int i = 0; i < count; ++i) {
    wf::Object& o = engine.create_object("Body");
    o.transform().set_position(place_of(i, count));
    if (is_sphere(i)) {
      o.add_component<wf::physics::SphereCollider>();
    } else {
      o.add_component<wf::physics::BoxCollider>();
    }
    o.add_component<wf::physics::RigidBody>();
  }
  wf::physics::PhysicsSystem& system = engine.system<wf::physics::PhysicsSystem>();
  measure(state, system.world().bullet_world(), [&] { system.physics_step(kStep); });
}

// The same bodies straight in Bullet, each its own plain shape and motion.
class RawWorld {
 public:
  explicit RawWorld(int count) {
    world_.setGravity(btVector3(0, -9.81f, 0));
    add(std::make_unique<btBoxShape>(btVector3(200, 0.5f, 200)), btVector3(0, -0.5f, 0), 0);
    for (int i = 0; i < count; ++i) {
      const wf::vec3 p = place_of(i, count);
      std::unique_ptr<btCollisionShape> shape;
      if (is_sphere(i)) {
        shape = std::make_unique<btSphereShape>(0.5f);
      } else {
        shape = std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f));
      }
      add(std::move(shape), btVector3(p.x, p.y, p.z), 1);
    }
  }
  ~RawWorld() {
    for (auto& body : bodies_) world_.removeRigidBody(body.get());
  }
  btDiscreteDynamicsWorld& world() { return world_; }

 private:
  void add(std::unique_ptr<btCollisionShape> shape, btVector3 at, float mass) {
    btVector3 inertia(0, 0, 0);
    if (mass > 0) shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape.get(), inertia);
    info.m_startWorldTransform.setIdentity();
    info.m_startWorldTransform.setOrigin(at);
    info.m_friction = 0.6f;
    info.m_rollingFriction = 0.05f;
    info.m_spinningFriction = 0.05f;
    info.m_angularDamping = 0.05f;
    bodies_.push_back(std::make_unique<btRigidBody>(info));
    world_.addRigidBody(bodies_.back().get());
    shapes_.push_back(std::move(shape));
  }
  btDefaultCollisionConfiguration configuration_;
  btCollisionDispatcher dispatcher_{&configuration_};
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &configuration_};
  std::vector<std::unique_ptr<btCollisionShape>> shapes_;
  std::vector<std::unique_ptr<btRigidBody>> bodies_;
};

void raw_step(benchmark::State& state, int count) {
  RawWorld raw(count);
  measure(state, raw.world(), [&] { raw.world().stepSimulation(kStep, 0); });
}

BENCHMARK_CAPTURE(engine_step, 100, 100)
    ->Name("physics_step_100_awake_bodies/engine")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(raw_step, 100, 100)
    ->Name("physics_step_100_awake_bodies/baseline")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(engine_step, 1000, 1000)
    ->Name("physics_step_1000_awake_bodies/engine")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(raw_step, 1000, 1000)
    ->Name("physics_step_1000_awake_bodies/baseline")
    ->Unit(benchmark::kMicrosecond);

}  // namespace
