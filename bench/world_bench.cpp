// The exploration world: one frame of its game logic (the player, the
// cameras, the interactables, 20 flickering lamps and 500 objects with
// detail levels) as a share of a 60 Hz frame, and the CPU side of drawing
// the whole valley with its figures, seen from above one corner.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "exploration/light_flickering.h"
#include "exploration/lod_control.h"
#include "frame_shares.h"
#include "wf/animation/posed_figure.h"
#include "wf/core/engine.h"
#include "wf/render/camera.h"
#include "wf/render/light.h"
#include "wf/render/scene_batch.h"

namespace {

constexpr int kWorldScene = 2;
constexpr int kFrames = 10'000;
constexpr float kFrame = 1.0f / 60.0f;

// The world scene, run from the repository (bench/run starts there), with
// `lamps` flickering lamps and `lod_objects` objects with three detail levels
// added around the valley.
std::unique_ptr<wf::Engine> valley(int lamps, int lod_objects) {
  wf::EngineConfig config;
  config.data_folder = ".";
  auto engine = std::make_unique<wf::Engine>(config);
  if (!engine->load_build_list() || !engine->load_scene_now(kWorldScene)) return nullptr;
  wf::Object* camera = engine->find_with_tag("MainCamera");
  for (int i = 0; i < lamps; ++i) {
    wf::Object& lamp = engine->create_object("BenchLamp");
    lamp.transform().set_position({static_cast<float>(i * 4 - 40), 12, -30});
    lamp.add_component<wf::render::Light>().set_enabled(true);
    lamp.add_component<game::LightFlickering>().smooth = 5;
  }
  for (int i = 0; i < lod_objects; ++i) {
    wf::Object& thing = engine->create_object("BenchDetail");
    thing.transform().set_position(
        {static_cast<float>(i % 25) * 7 - 85, 10, static_cast<float>(i / 25) * 7 - 70});
    auto& lod = thing.add_component<game::LODcontrol>();
    lod.distRanges = {30, 80};
    for (int level = 0; level < 3; ++level) {
      wf::Object& model = engine->create_object("Model");
      model.transform().set_parent(&thing.transform(), false);
      lod.lodModels.push_back(&model);
    }
    if (camera != nullptr) lod.playerCam = camera->get_component<wf::render::Camera>();
  }
  return engine;
}

// A player walking and turning, so that the player, the cameras and the
// detail levels all have work to do.
void steer(wf::Engine& engine, int frame) {
  wf::Input& input = engine.input();
  input.begin_frame();
  input.set_axis_override("Vertical", 1);
  input.set_axis_override("Mouse X", (frame / 120) % 2 == 0 ? 0.2f : -0.2f);
  input.update_axes(kFrame);
}

// `game` false disables the game's components, leaving the engine's own
// work on the same scene: the pair's baseline.
void run_frames(benchmark::State& state, bool game) {
  auto engine = valley(20, 500);
  if (!engine) {
    state.SkipWithError("the world scene did not load (run from the repository)");
    return;
  }
  if (!game) {
    engine->for_each_object(
        [](wf::Object& o) {
          for (const auto& c : o.components()) {
            const std::string& type = c->type().name;
            if (type == "LocomotionPlayer" || type == "MouseOrbitImproved" ||
                type == "LODcontrol" || type == "LightFlickering" || type == "Chest" ||
                type == "PlayerMap" || type == "HorseControl" || type == "HealthBar" ||
                type == "PauseMenu" || type == "StoneThrower" || type == "PlayerDeath") {
              c->set_enabled(false);
            }
          }
        },
        true);
  }
  for (int i = 0; i < 10; ++i) engine->frame(kFrame);  // start steps and first loads
  std::vector<double> frame_ms;
  frame_ms.reserve(kFrames);
  for (auto _ : state) {
    frame_ms.clear();
    for (int i = 0; i < kFrames; ++i) {
      steer(*engine, i);
      const auto start = std::chrono::steady_clock::now();
      engine->frame(kFrame);
      frame_ms.push_back(wf::bench::ms_since(start));
    }
  }
  wf::bench::report_frame_shares(state, frame_ms);
}

void BM_WorldLogicFrame(benchmark::State& state) {
  run_frames(state, true);
}
BENCHMARK(BM_WorldLogicFrame)
    ->Name("world_logic_10k_frames/engine")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void BM_WorldEngineOnlyFrame(benchmark::State& state) {
  run_frames(state, false);
}
BENCHMARK(BM_WorldEngineOnlyFrame)
    ->Name("world_logic_10k_frames/baseline")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The main camera above the valley's south-west corner, looking across it,
// with the orbit rig off: the frustum holds nearly all of the valley, its
// houses, trees and every figure.
void overlook_the_valley(wf::Engine& engine) {
  wf::Object* camera = engine.find_with_tag("MainCamera");
  if (camera == nullptr) return;
  for (const auto& c : camera->components()) {
    if (c->type().name == "MouseOrbitImproved") c->set_enabled(false);
  }
  camera->transform().set_position({-110, 70, -110});
  camera->transform().set_rotation(wf::euler_degrees({25, 45, 0}));
}

// Posed figures in the scene, and the shapes of their joints ("<joint>.shape<n>").
std::pair<std::size_t, std::size_t> figures_in(const wf::Engine& engine) {
  std::size_t figures = 0;
  for (const auto* figure : engine.live_components<wf::animation::PosedFigure>()) {
    if (figure != nullptr) ++figures;
  }
  std::size_t shapes = 0;
  for (const auto* mesh : engine.live_components<wf::render::MeshRenderer>()) {
    if (mesh->object().name().find(".shape") != std::string::npos) ++shapes;
  }
  return {figures, shapes};
}

void BM_ValleySceneBatch(benchmark::State& state) {
  auto engine = valley(20, 500);
  if (!engine) {
    state.SkipWithError("the world scene did not load (run from the repository)");
    return;
  }
  for (int i = 0; i < 10; ++i) engine->frame(kFrame);
  overlook_the_valley(*engine);
  for (auto _ : state) {
    auto batch = wf::render::build_scene_batch(*engine, 16.0f / 9.0f, {});
    benchmark::DoNotOptimize(batch);
  }
  const auto batch = wf::render::build_scene_batch(*engine, 16.0f / 9.0f, {});
  if (!batch) {
    state.SkipWithError("no main camera");
    return;
  }
  const auto [figures, figure_shapes] = figures_in(*engine);
  state.counters["meshes"] = static_cast<double>(batch->meshes.size());
  state.counters["grounds"] = static_cast<double>(batch->grounds.size());
  state.counters["figures"] = static_cast<double>(figures);
  state.counters["figure_shapes"] = static_cast<double>(figure_shapes);
  state.counters["point_lights"] = static_cast<double>(batch->point_lights.size());
}
BENCHMARK(BM_ValleySceneBatch)->Unit(benchmark::kMicrosecond);

}  // namespace
