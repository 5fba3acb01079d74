// Posing figures: the game's player figure (12 joints, its controller and
// its pose clips, mixes included) walking and running, 100 against 1,000 of
// them in the same run. The ratio of the pair is cost(1,000) / cost(100);
// "frame_budget_pct" is one frame of the 1,000 as a share of 16.67 ms. The
// figures' primitives are present but no renderer draws them.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "wf/animation/posed_figure.h"
#include "wf/animation/state_machine.h"
#include "wf/core/engine.h"

namespace {

namespace fs = std::filesystem;

constexpr float kFrame = 1.0f / 60.0f;
constexpr double kFrameBudgetSeconds = 1.0 / 60.0;

// The figure's files, copied out of the source tree into a scratch data folder.
class FigureData {
 public:
  FigureData() {
    std::string pattern = (fs::temp_directory_path() / "wf-pose-bench-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
    const fs::path source = WF_SOURCE_DIR;
    for (const char* file : {"scenes/templates/figure_player.json", "assets/animation/player.json",
                             "assets/animation/poses/player.json"}) {
      fs::create_directories((path_ / file).parent_path());
      fs::copy_file(source / file, path_ / file);
    }
    fs::create_directories(path_ / "scenes");
    std::FILE* scene = std::fopen((path_ / "scenes/figures.json").c_str(), "w");
    std::fputs(R"({"templates": [{"file": "scenes/templates/figure_player.json"}]})", scene);
    std::fclose(scene);
  }
  ~FigureData() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  FigureData(const FigureData&) = delete;
  FigureData& operator=(const FigureData&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

void pose_figures(benchmark::State& state, int count) {
  const FigureData folder;
  wf::EngineConfig config;
  config.data_folder = folder.path();
  wf::Engine engine(config);
  engine.time().set_fixed_delta(1000.0f);  // no physics steps: this is the animation's cost
  wf::Scene* scene = engine.load_scene_file_now("scenes/figures.json");
  if (scene == nullptr) {
    state.SkipWithError(engine.failure().c_str());
    return;
  }
  const wf::Object& original = *scene->templates().front();
  std::vector<wf::animation::AnimationStateMachine*> machines;
  for (int i = 0; i < count; ++i) {
    wf::Object& figure = engine.instantiate(
        original, wf::vec3(static_cast<float>(i % 40), 0, static_cast<float>(i / 40)),
        wf::quat(1, 0, 0, 0));
    machines.push_back(figure.get_component<wf::animation::AnimationStateMachine>());
  }
  engine.frame(kFrame);
  if (engine.failed()) state.SkipWithError(engine.failure().c_str());

  long frame = 0;
  long posed = 0;
  const auto started = std::chrono::steady_clock::now();
  for (auto _ : state) {
    // Walking, some running, out of step with one another.
    for (int i = 0; i < count; ++i) {
      const long phase = (frame + i * 7) % 240;
      machines[static_cast<std::size_t>(i)]->set_float("Speed", phase < 200 ? 1.0f : 0.2f);
      machines[static_cast<std::size_t>(i)]->set_bool("Run", phase > 100 && phase < 160);
    }
    engine.frame(kFrame);
    posed += count;
    ++frame;
  }
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - started;
  state.counters["figures_posed"] = static_cast<double>(posed);
  state.counters["frame_budget_pct"] =
      100.0 * elapsed.count() / static_cast<double>(state.iterations()) / kFrameBudgetSeconds;
}

// The pair's ratio reads cost(1,000) / cost(100); the aim is at most 11.
void BM_pose_1000(benchmark::State& state) {
  pose_figures(state, 1000);
}
void BM_pose_100(benchmark::State& state) {
  pose_figures(state, 100);
}
BENCHMARK(BM_pose_1000)->Name("posed_figures_1000_vs_100/engine")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_pose_100)->Name("posed_figures_1000_vs_100/baseline")->Unit(benchmark::kMicrosecond);

}  // namespace
