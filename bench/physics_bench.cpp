// Ray casts through the engine (collider components, the physics system and
// its world) against raw Bullet ray tests on the very same Bullet world.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <random>
#include <vector>

#include "wf/core/engine.h"
#include "wf/physics/collider.h"
#include "wf/physics/physics_system.h"

namespace {

constexpr int kColliders = 1000;
constexpr int kRays = 256;
constexpr float kReach = 120.0f;

struct Ray {
  wf::vec3 origin;
  wf::vec3 direction;
};

// 1,000 boxes of assorted sizes and turns over a 100 x 100 area, and rays
// from a fixed seed crossing it at body height from every side.
class RayField {
 public:
  RayField() : engine_(config()) {
    engine_.time().set_fixed_delta(1000.0f);  // no physics steps: only queries run
    std::mt19937 random(7);
    std::uniform_real_distribution<float> spot(-50.0f, 50.0f);
    std::uniform_real_distribution<float> size(0.3f, 3.0f);
    std::uniform_real_distribution<float> turn(0.0f, 360.0f);
    for (int i = 0; i < kColliders; ++i) {
      wf::Object& o = engine_.create_object("box");
      o.transform().set_position({spot(random), size(random), spot(random)});
      o.transform().set_euler_degrees({0, turn(random), 0});
      o.transform().set_local_scale({size(random), size(random), size(random)});
      o.add_component<wf::physics::BoxCollider>();
    }
    // From a ring outside the field towards points inside it: no ray starts
    // in a box, which the engine would pass over and Bullet would not.
    for (int i = 0; i < kRays; ++i) {
      const float around = glm::radians(turn(random));
      const wf::vec3 origin{60.0f * std::cos(around), 1.0f, 60.0f * std::sin(around)};
      const wf::vec3 aim{spot(random), 1.0f, spot(random)};
      rays_.push_back({origin, glm::normalize(aim - origin)});
    }
  }

  const std::vector<Ray>& rays() const { return rays_; }
  btDiscreteDynamicsWorld& bullet() {
    return engine_.system<wf::physics::PhysicsSystem>().world().bullet_world();
  }

 private:
  static wf::EngineConfig config() {
    wf::EngineConfig c;
    c.data_folder = ".";
    return c;
  }
  wf::Engine engine_;
  std::vector<Ray> rays_;
};

bool engine_ray(const Ray& ray) {
  auto hit = wf::physics::raycast(ray.origin, ray.direction, kReach);
  benchmark::DoNotOptimize(hit);
  return hit.has_value();
}

bool bullet_ray(btCollisionWorld& world, const Ray& ray) {
  const btVector3 from(ray.origin.x, ray.origin.y, ray.origin.z);
  const wf::vec3 end = ray.origin + ray.direction * kReach;
  const btVector3 to(end.x, end.y, end.z);
  btCollisionWorld::ClosestRayResultCallback hit(from, to);
  // The default filter would pass over the world's static colliders.
  hit.m_collisionFilterGroup = btBroadphaseProxy::AllFilter;
  hit.m_collisionFilterMask = btBroadphaseProxy::AllFilter;
  world.rayTest(from, to, hit);
  benchmark::DoNotOptimize(hit.m_hitPointWorld);
  return hit.hasHit();
}

// Rays that hit something, so that both sides show they did the same work.
template <typename F>
double hits(const RayField& field, F&& cast) {
  int count = 0;
  for (const Ray& ray : field.rays()) count += cast(ray) ? 1 : 0;
  return count;
}

void BM_raycast_engine(benchmark::State& state) {
  RayField field;
  for (auto _ : state) {
    for (const Ray& ray : field.rays()) engine_ray(ray);
  }
  state.SetItemsProcessed(state.iterations() * kRays);
  state.counters["hits"] = hits(field, engine_ray);
}
BENCHMARK(BM_raycast_engine)->Name("raycast_1000_colliders/engine");

void BM_raycast_baseline(benchmark::State& state) {
  RayField field;
  btDiscreteDynamicsWorld& world = field.bullet();
  for (auto _ : state) {
    for (const Ray& ray : field.rays()) bullet_ray(world, ray);
  }
  state.SetItemsProcessed(state.iterations() * kRays);
  state.counters["hits"] = hits(field, [&](const Ray& ray) { return bullet_ray(world, ray); });
}
BENCHMARK(BM_raycast_baseline)->Name("raycast_1000_colliders/baseline");

}  // namespace
