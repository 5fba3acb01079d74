// Costs that must follow the work, not the size of the world: each pair runs
// the same work beside 100,000 idle objects ("/engine") and beside 1,000
// ("/baseline"), so a ratio near 1 means the idle objects cost nothing.
//   - the 3D pass's CPU half, 100 shapes drawn among objects that draw nothing;
//   - a physics step with idle static colliders (and the same step on the
//     raw Bullet world underneath, to show Bullet's own share; and the same
//     layout in a plain Bullet world holding its statics the usual way, to
//     show what idle objects cost Bullet itself there);
//   - a frame that spawns and destroys 10 root objects.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "wf/core/engine.h"
#include "wf/physics/collider.h"
#include "wf/physics/physics_system.h"
#include "wf/render/camera.h"
#include "wf/render/mesh_renderer.h"
#include "wf/render/scene_batch.h"

namespace {

constexpr int kMany = 100'000;
constexpr int kFew = 1'000;
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kStep = 0.02f;

std::unique_ptr<wf::Engine> quiet_engine() {
  wf::EngineConfig config;
  config.data_folder = ".";
  auto engine = std::make_unique<wf::Engine>(config);
  engine->time().set_fixed_delta(1000.0f);  // physics only where a benchmark steps it
  return engine;
}

// Idle objects in small hierarchies (a root with four children), as scenes
// hold them.
void add_idle_objects(wf::Engine& engine, int count) {
  for (int i = 0; i < count; i += 5) {
    wf::Object& root = engine.create_object("Idle");
    root.transform().set_position({static_cast<float>(i % 300), 0, static_cast<float>(i / 300)});
    for (int c = 0; c < 4; ++c)
      engine.create_object("Part").transform().set_parent(&root.transform());
  }
}

// --- The 3D pass -------------------------------------------------------------

std::unique_ptr<wf::Engine> shapes_among(int idle) {
  auto engine = quiet_engine();
  wf::Object& camera = engine->create_object("Camera");
  camera.set_tag("MainCamera");
  camera.transform().set_position({0, 10, -40});
  camera.add_component<wf::render::Camera>();
  add_idle_objects(*engine, idle);
  for (int i = 0; i < 100; ++i) {
    wf::Object& o = engine->create_object("Shape");
    o.transform().set_position(
        {static_cast<float>(i % 10) * 3 - 15, 1, static_cast<float>(i / 10) * 3});
    o.add_component<wf::render::MeshRenderer>();
  }
  engine->frame(kFrame);
  return engine;
}

void scene_batch(benchmark::State& state, int idle) {
  const auto engine = shapes_among(idle);
  const wf::render::RenderQuality quality{1, true, 4};
  std::size_t drawn = 0;
  for (auto _ : state) {
    const auto batch = wf::render::build_scene_batch(*engine, 16.0f / 9.0f, quality);
    drawn = batch->meshes.size();
    benchmark::DoNotOptimize(batch->meshes.data());
  }
  state.counters["shapes"] = static_cast<double>(drawn);
}
BENCHMARK_CAPTURE(scene_batch, many, kMany)
    ->Name("scene_batch_100_shapes_idle_100k_vs_1k/engine")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(scene_batch, few, kFew)
    ->Name("scene_batch_100_shapes_idle_100k_vs_1k/baseline")
    ->Unit(benchmark::kMicrosecond);

// --- Idle static colliders ---------------------------------------------------

// 100 dynamic spheres falling onto a floor, beside `idle` static boxes far
// off (half of them under a parent). The falling bodies are put back at the
// top every 50 steps so the work stays the same.
class ColliderField {
 public:
  explicit ColliderField(int idle) : engine_(quiet_engine()) {
    wf::Object& floor = engine_->create_object("Floor");
    floor.transform().set_position({0, -0.5f, 0});
    floor.set_active(false);  // so that the collider enters the world with its size
    floor.add_component<wf::physics::BoxCollider>().size = {100, 1, 100};
    floor.set_active(true);
    for (int i = 0; i < idle; ++i) {
      wf::Object& box = engine_->create_object("Rock");
      box.transform().set_position(
          {200.0f + static_cast<float>(i % 300) * 2, 0, static_cast<float>(i / 300) * 2});
      if (i % 2 == 1) {
        wf::Object& child = engine_->create_object("Stone");
        child.transform().set_parent(&box.transform(), false);
        child.add_component<wf::physics::BoxCollider>();
      } else {
        box.add_component<wf::physics::BoxCollider>();
      }
    }
    wf::physics::PhysicsWorld& world = system().world();
    for (int i = 0; i < 100; ++i) {
      wf::physics::BodyDesc desc;
      desc.pose.position = start_of(i);
      bodies_.push_back(world.add_body(desc));
      wf::physics::ColliderDesc shape;
      shape.shape = wf::physics::SphereShape{0.4f};
      world.add_collider(bodies_.back(), shape);
    }
  }

  wf::physics::PhysicsSystem& system() { return engine_->system<wf::physics::PhysicsSystem>(); }

  void restart_every_50_steps() {
    if (++steps_ % 50 != 0) return;
    for (std::size_t i = 0; i < bodies_.size(); ++i) {
      system().world().teleport_body(bodies_[i], {start_of(static_cast<int>(i)), {1, 0, 0, 0}});
      system().world().set_linear_velocity(bodies_[i], {0, 0, 0});
    }
  }

 private:
  static wf::vec3 start_of(int i) {
    return {static_cast<float>(i % 10) * 2 - 10, 3.0f + static_cast<float>(i / 10), 0};
  }
  std::unique_ptr<wf::Engine> engine_;
  std::vector<wf::physics::BodyId> bodies_;
  int steps_ = 0;
};

// Stepped past Bullet's own settling of a freshly filled broadphase (its
// first hundred or so steps), so the runs see the steady state.
constexpr int kSettleSteps = 110;

void collider_step(benchmark::State& state, int idle) {
  ColliderField field(idle);
  for (int i = 0; i < kSettleSteps; ++i) field.system().physics_step(kStep);
  for (auto _ : state) {
    field.system().physics_step(kStep);
    field.restart_every_50_steps();
  }
}
BENCHMARK_CAPTURE(collider_step, many, kMany)
    ->Name("physics_step_idle_colliders_100k_vs_1k/engine")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(collider_step, few, kFew)
    ->Name("physics_step_idle_colliders_100k_vs_1k/baseline")
    ->Unit(benchmark::kMicrosecond);

// The engine's step against Bullet's own step of the same world: what the
// engine adds for 100,000 idle colliders.
void raw_bullet_step(benchmark::State& state, int idle) {
  ColliderField field(idle);
  for (int i = 0; i < kSettleSteps; ++i) field.system().physics_step(kStep);
  btDiscreteDynamicsWorld& world = field.system().world().bullet_world();
  for (auto _ : state) {
    world.stepSimulation(kStep, 0);
    field.restart_every_50_steps();
  }
}
BENCHMARK_CAPTURE(collider_step, many_engine, kMany)
    ->Name("physics_step_idle_colliders_100k/engine")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(raw_bullet_step, many_raw, kMany)
    ->Name("physics_step_idle_colliders_100k/baseline")
    ->Unit(benchmark::kMicrosecond);

// The same layout in a plain Bullet world: the floor, `idle` static boxes
// added the usual way (static, asleep, bounds refreshed only for awake
// objects) and 100 falling spheres put back every 50 steps.
class RawColliderField {
 public:
  explicit RawColliderField(int idle) {
    world_.setGravity(btVector3(0, -9.81f, 0));
    world_.setForceUpdateAllAabbs(false);
    add_static(floor_, btVector3(0, -0.5f, 0));
    for (int i = 0; i < idle; ++i) {
      add_static(box_, btVector3(200.0f + static_cast<float>(i % 300) * 2, 0,
                                 static_cast<float>(i / 300) * 2));
    }
    btVector3 inertia(0, 0, 0);
    sphere_.calculateLocalInertia(1.0f, inertia);
    for (int i = 0; i < 100; ++i) {
      auto body = std::make_unique<btRigidBody>(
          btRigidBody::btRigidBodyConstructionInfo(1.0f, nullptr, &sphere_, inertia));
      body->setWorldTransform(start_of(i));
      world_.addRigidBody(body.get());
      bodies_.push_back(std::move(body));
    }
  }
  ~RawColliderField() {
    for (auto& body : bodies_) world_.removeRigidBody(body.get());
    for (auto& object : statics_) world_.removeCollisionObject(object.get());
  }
  RawColliderField(const RawColliderField&) = delete;
  RawColliderField& operator=(const RawColliderField&) = delete;

  void step() {
    world_.stepSimulation(kStep, 0);
    if (++steps_ % 50 != 0) return;
    for (std::size_t i = 0; i < bodies_.size(); ++i) {
      bodies_[i]->setWorldTransform(start_of(static_cast<int>(i)));
      bodies_[i]->setLinearVelocity(btVector3(0, 0, 0));
      bodies_[i]->activate(true);
    }
  }

 private:
  static btTransform start_of(int i) {
    return btTransform(
        btQuaternion::getIdentity(),
        btVector3(static_cast<float>(i % 10) * 2 - 10, 3.0f + static_cast<float>(i / 10), 0));
  }
  void add_static(btCollisionShape& shape, const btVector3& position) {
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(&shape);
    object->setWorldTransform(btTransform(btQuaternion::getIdentity(), position));
    object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    world_.addCollisionObject(object.get(), btBroadphaseProxy::StaticFilter,
                              btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    object->forceActivationState(ISLAND_SLEEPING);
    statics_.push_back(std::move(object));
  }

  btDefaultCollisionConfiguration configuration_;
  btCollisionDispatcher dispatcher_{&configuration_};
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &configuration_};
  btBoxShape floor_{btVector3(50, 0.5f, 50)};
  btBoxShape box_{btVector3(0.5f, 0.5f, 0.5f)};
  btSphereShape sphere_{0.4f};
  std::vector<std::unique_ptr<btCollisionObject>> statics_;
  std::vector<std::unique_ptr<btRigidBody>> bodies_;
  int steps_ = 0;
};

void plain_bullet_step(benchmark::State& state, int idle) {
  RawColliderField field(idle);
  for (int i = 0; i < kSettleSteps; ++i) field.step();
  for (auto _ : state) field.step();
}
BENCHMARK_CAPTURE(plain_bullet_step, many, kMany)
    ->Name("bullet_world_idle_colliders_100k_vs_1k/engine")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(plain_bullet_step, few, kFew)
    ->Name("bullet_world_idle_colliders_100k_vs_1k/baseline")
    ->Unit(benchmark::kMicrosecond);

// --- Spawning and destroying roots -------------------------------------------

void spawn_and_destroy(benchmark::State& state, int idle) {
  const auto engine = quiet_engine();
  for (int i = 0; i < idle; ++i) engine->create_object("Idle");  // all roots
  std::vector<wf::Object*> spawned;
  for (auto _ : state) {
    spawned.clear();
    for (int i = 0; i < 10; ++i) spawned.push_back(&engine->create_object("Spark"));
    for (wf::Object* o : spawned) engine->destroy(*o);
    engine->frame(kFrame);
  }
  state.counters["roots"] = static_cast<double>(engine->active_scene().roots().size());
}
BENCHMARK_CAPTURE(spawn_and_destroy, many, kMany)
    ->Name("spawn_destroy_10_idle_100k_vs_1k/engine")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(spawn_and_destroy, few, kFew)
    ->Name("spawn_destroy_10_idle_100k_vs_1k/baseline")
    ->Unit(benchmark::kMicrosecond);

}  // namespace
