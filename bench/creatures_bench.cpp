// The world's creature logic per frame at 10 to 10,000 creatures: hostile
// creatures with sensors (sphere triggers, cone and sight ray for what they
// hold), navigation agents and their state-machine routines, cows on agents
// and villagers on controllers, around a player that walks among them.
// Cost per creature should stay flat: cost(10,000) / cost(1,000) near 10.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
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

void populate(wf::Engine& engine, int count) {
  engine.time().set_fixed_delta(kFrame);  // one physics step per frame
  const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
  const float extent = static_cast<float>(side) * kSpacing + 20;

  wf::Object& floor = place(engine, "Floor", {extent / 2 - 10, -0.5f, extent / 2 - 10});
  auto& ground = floor.add_component<wf::physics::BoxCollider>();
  ground.set_enabled(false);
  ground.size = {extent, 1, extent};
  ground.navigation = wf::physics::NavigationRole::walkable;
  ground.set_enabled(true);

  wf::Object& player = place(engine, "Player", {0, 0, 0});
  player.set_tag("Player");
  player.add_component<wf::physics::CharacterController>();
  player.add_component<game::LocomotionPlayer>();

  for (int i = 0; i < count; ++i) {
    const wf::vec3 at{static_cast<float>(i % side) * kSpacing, 0,
                      static_cast<float>(i / side) * kSpacing};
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

}  // namespace
