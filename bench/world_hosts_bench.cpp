// The exploration world's game logic (the engine's frame, with a player
// walking and turning) in both hosts: alone, as the headless host runs it,
// and with each frame drawn and shown offscreen between, as the window host
// runs it. Only the logic's CPU time on the main thread is counted, so the
// ratio is what the drawing does to the cost of the same logic.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "canvas_output.h"
#include "wf/core/engine.h"
#include "wf/imgui/gui_system.h"
#include "wf/stats/frame_stats.h"

namespace {

constexpr int kWorldScene = 2;
constexpr int kFrames = 600;
constexpr float kFrame = 1.0f / 60.0f;

void run_world(benchmark::State& state, bool drawn) {
  wf::EngineConfig config;
  config.data_folder = ".";
  config.deterministic_loading = true;
  auto engine = std::make_unique<wf::Engine>(config);
  std::unique_ptr<wf::host::CanvasOutput> output;
  if (drawn) {
    std::string problem;
    output = wf::host::CanvasOutput::open({"bench", {1280, 720}, true, false, false},
                                          config.data_folder, problem);
    if (output == nullptr) {
      state.SkipWithError(("no offscreen surface: " + problem).c_str());
      return;
    }
    engine->system<wf::imgui::GuiSystem>().set_host(output->gui_host());
  }
  if (!engine->load_build_list() || !engine->load_scene_now(kWorldScene)) {
    state.SkipWithError("the world scene did not load (run from the repository)");
    return;
  }
  const auto frame = [&](int i) {
    wf::Input& input = engine->input();
    input.begin_frame();
    input.set_axis_override("Vertical", 1);
    input.set_axis_override("Mouse X", (i / 120) % 2 == 0 ? 0.2f : -0.2f);
    const double start = wf::stats::thread_cpu_seconds();
    engine->frame(kFrame);
    const double logic = wf::stats::thread_cpu_seconds() - start;
    if (output != nullptr) {
      output->draw(*engine, nullptr);
      output->present();
    }
    return logic;
  };
  for (int i = 0; i < 30; ++i) frame(i);  // start steps, first loads, the driver's first draws
  double total = 0;
  for (auto _ : state) {
    double logic = 0;
    for (int i = 0; i < kFrames; ++i) logic += frame(i);
    state.SetIterationTime(logic);
    total += logic;
  }
  state.counters["logic_ms_per_frame"] =
      1000 * total / static_cast<double>(state.iterations() * kFrames);
}

void BM_WorldLogicWindowHost(benchmark::State& state) {
  run_world(state, true);
}
BENCHMARK(BM_WorldLogicWindowHost)
    ->Name("world_logic_window_over_headless_host/engine")
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

void BM_WorldLogicHeadlessHost(benchmark::State& state) {
  run_world(state, false);
}
BENCHMARK(BM_WorldLogicHeadlessHost)
    ->Name("world_logic_window_over_headless_host/baseline")
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace
