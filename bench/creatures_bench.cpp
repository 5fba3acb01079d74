// The world's creature logic per frame at 10 to 10,000 creatures: hostile
// creatures with sensors (sphere triggers, cone and sight ray for what they
// hold), navigation agents and their state-machine routines, cows on agents
// and villagers on controllers, around a player that walks among them.
// Cost per creature should stay flat: cost(10,000) / cost(1,000) near 10.
// Beside it, the growth of a raw DetourCrowd update of as many agents as the
// creatures put on their crowd, on the same ground, walking the same loops.
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "creatures/enemy.h"
#include "creatures/enemy_sences.h"
#include "creatures/fsm.h"
#include "creatures/npc.h"
#include "exploration/locomotion_player.h"
#include "frame_shares.h"
#include "wf/core/engine.h"
#include "wf/navigation/nav_agent.h"
#include "wf/navigation/navigation_system.h"
#include "wf/physics/character_controller.h"
#include "wf/physics/collider.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kSpacing = 5.0f;

wf::Object& place(wf::Engine& engine, const char* name, wf::vec3 at) {
  wf::Object& o = engine.create_object(name);
  o.transform().set_position(at);
  return o;
}

int side_of(int count) {
  return static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
}

// Where creature `i` of `count` starts: a square grid.
wf::vec3 start_of(int i, int count) {
  const int side = side_of(count);
  const int row = i / side;
  return {static_cast<float>(i % side) * kSpacing, 0, static_cast<float>(row) * kSpacing};
}

// Hostile creatures and cows walk on the crowd; villagers on controllers.
bool on_crowd(int i) {
  return i % 4 != 3;
}

void add_ground(wf::Engine& engine, int count) {
  const float extent = static_cast<float>(side_of(count)) * kSpacing + 20;
  wf::Object& floor = place(engine, "Floor", {extent / 2 - 10, -0.5f, extent / 2 - 10});
  auto& ground = floor.add_component<wf::physics::BoxCollider>();
  ground.set_enabled(false);
  ground.size = {extent, 1, extent};
  ground.navigation = wf::physics::NavigationRole::walkable;
  ground.set_enabled(true);
}

void populate(wf::Engine& engine, int count) {
  engine.time().set_fixed_delta(kFrame);  // one physics step per frame
  add_ground(engine, count);

  wf::Object& player = place(engine, "Player", {0, 0, 0});
  player.set_tag("Player");
  player.add_component<wf::physics::CharacterController>();
  player.add_component<game::LocomotionPlayer>();

  for (int i = 0; i < count; ++i) {
    const wf::vec3 at = start_of(i, count);
    wf::Object& o = place(engine, "Creature", at);
    switch (i % 4) {
      case 0:
      case 1: {
        o.add_component<wf::navigation::NavAgent>();
        auto& sphere = o.add_component<wf::physics::SphereCollider>();
        sphere.set_enabled(false);
        sphere.trigger = true;
        sphere.radius = 4;
        sphere.set_enabled(true);
        o.add_component<game::EnemySences>();
        auto& enemy = o.add_component<game::Enemy>();
        enemy.health = 100;
        // A short loop of its own, as every creature of the world has.
        for (const wf::vec3 offset : {wf::vec3(2, 0, 0), wf::vec3(-2, 0, 1)})
          enemy.waypoint.emplace_back(&place(engine, "Waypoint", at + offset));
        break;
      }
      case 2:
        o.add_component<wf::navigation::NavAgent>();
        o.add_component<game::FSM>();
        break;
      default:
        o.add_component<wf::physics::CharacterController>();
        o.add_component<game::NPC>().occupationC = &o;
        break;
    }
  }
  engine.system<wf::navigation::NavigationSystem>().rebuild();
  // Start steps, agents on the mesh, and the cows past their first walk to
  // the origin (they wander around themselves after their first pick).
  for (int i = 0; i < 240; ++i) engine.frame(kFrame);
}

void BM_creatures(benchmark::State& state) {
  wf::EngineConfig config;
  config.data_folder = ".";
  wf::Engine engine(config);
  engine.system<wf::navigation::NavigationSystem>().set_cache_folder({});
  populate(engine, static_cast<int>(state.range(0)));
  wf::Object* player = engine.find_with_tag("Player");
  std::vector<double> samples;
  float walked = 0;
  for (auto _ : state) {
    walked += kFrame;
    // The player strolls through the herd, so sensors see it come and go.
    player->transform().set_position({std::fmod(walked * 3, 40.0f), 0, 2.5f});
    const auto start = std::chrono::steady_clock::now();
    engine.frame(kFrame);
    samples.push_back(wf::bench::ms_since(start));
  }
  wf::bench::report_frame_shares(state, samples);
  state.counters["creatures"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_creatures)
    ->Name("creature_logic")
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);

// The crowd's part alone, straight on DetourCrowd: as many agents as the
// creatures of `count` put on the crowd, with the navigation agent's
// default settings, each walking its own short loop to and fro.
void BM_raw_detour(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  wf::EngineConfig config;
  config.data_folder = ".";
  wf::Engine engine(config);
  auto& navigation = engine.system<wf::navigation::NavigationSystem>();
  navigation.set_cache_folder({});
  add_ground(engine, count);
  navigation.rebuild();
  std::vector<wf::vec3> starts;
  for (int i = 0; i < count; ++i) {
    if (on_crowd(i)) starts.push_back(start_of(i, count));
  }
  const std::unique_ptr<dtCrowd, void (*)(dtCrowd*)> crowd(dtAllocCrowd(), dtFreeCrowd);
  crowd->init(static_cast<int>(2 * starts.size()), 2.0f,
              &const_cast<wf::navigation::NavMesh*>(navigation.mesh())->detour_mesh());
  const wf::navigation::NavAgentDesc agent;
  dtCrowdAgentParams params{};
  params.radius = agent.radius;
  params.height = agent.height;
  params.maxAcceleration = agent.acceleration;
  params.maxSpeed = agent.speed;
  params.collisionQueryRange = agent.radius * 12.0f;
  params.pathOptimizationRange = agent.radius * 30.0f;
  params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                       DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
  params.separationWeight = 2.0f;
  for (const wf::vec3& at : starts) crowd->addAgent(&at.x, &params);
  const float extents[3] = {25.0f, 25.0f, 25.0f};
  long frame = 0;
  const auto step = [&] {
    if (frame++ % 120 == 0) {  // the loop's other end every two seconds
      const wf::vec3 offset = (frame / 120) % 2 == 0 ? wf::vec3(2, 0, 0) : wf::vec3(-2, 0, 1);
      for (std::size_t i = 0; i < starts.size(); ++i) {
        const wf::vec3 target = starts[i] + offset;
        dtPolyRef polygon = 0;
        float point[3];
        crowd->getNavMeshQuery()->findNearestPoly(&target.x, extents, crowd->getFilter(0), &polygon,
                                                  point);
        crowd->requestMoveTarget(static_cast<int>(i), polygon, point);
      }
    }
    crowd->update(kFrame, nullptr);
  };
  for (int i = 0; i < 240; ++i) step();
  for (auto _ : state) {
    step();
    benchmark::ClobberMemory();
  }
  state.counters["agents"] = static_cast<double>(starts.size());
}
BENCHMARK(BM_raw_detour)
    ->Name("creature_crowd_raw_detour")
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
