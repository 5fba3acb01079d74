// The exploration world loaded in the background from an empty start, as the
// splash loads it: the main thread's CPU time in the frame that activates it
// and the frame after. The baseline is the same world with nothing marked for
// the navigation mesh, so the ratio is what the mesh adds to those frames.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "scratch_folder.h"
#include "wf/core/engine.h"
#include "wf/core/scene_load.h"
#include "wf/navigation/navigation_system.h"
#include "wf/stats/frame_stats.h"

namespace {

constexpr int kWorldScene = 2;
constexpr float kFrame = 1.0f / 60.0f;

std::string read_text(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void replace_all(std::string& text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at))
    text.replace(at, from.size(), to), at += to.size();
}

// The repository's data (bench/run starts there) beside a copy of the build
// list and the world in which no collider is walkable or an obstacle.
class WorldWithoutNavigation {
 public:
  WorldWithoutNavigation() {
    namespace fs = std::filesystem;
    fs::create_directory(folder_.path() / "scenes");
    fs::create_directory_symlink(fs::absolute("assets"), folder_.path() / "assets");
    fs::create_directory_symlink(fs::absolute("scenes/templates"),
                                 folder_.path() / "scenes/templates");
    fs::copy_file("scenes/build.json", folder_.path() / "scenes/build.json");
    std::string world = read_text("scenes/world.json");
    replace_all(world, "\"navigation\": \"walkable\"", "\"navigation\": \"none\"");
    replace_all(world, "\"navigation\": \"obstacle\"", "\"navigation\": \"none\"");
    std::ofstream(folder_.path() / "scenes/world.json", std::ios::binary) << world;
  }
  const std::filesystem::path& path() const { return folder_.path(); }

 private:
  wf::bench::ScratchFolder folder_;
};

// Milliseconds of main-thread CPU in the activation frame and the next one;
// negative when the world did not load.
double activation_frames_ms(const std::filesystem::path& data_folder) {
  wf::EngineConfig config;
  config.data_folder = data_folder;
  wf::Engine engine(config);
  engine.system<wf::NavigationSystem>().set_cache_folder({});  // built every time
  if (!engine.load_build_list()) return -1;
  engine.create_object("Start");
  const auto load = engine.load_scene_async(kWorldScene);
  for (int i = 0; i < 100; ++i) {
    const double start = wf::stats::thread_cpu_seconds();
    engine.frame(kFrame);
    if (load->done()) {
      engine.frame(kFrame);
      return 1000.0 * (wf::stats::thread_cpu_seconds() - start);
    }
    if (engine.failed()) return -1;
  }
  return -1;
}

void run(benchmark::State& state, const std::filesystem::path& data_folder) {
  for (auto _ : state) {
    const double ms = activation_frames_ms(data_folder);
    if (ms < 0) {
      state.SkipWithError("the world scene did not load (run from the repository)");
      return;
    }
    state.SetIterationTime(ms / 1000.0);
  }
}

void BM_WorldActivation(benchmark::State& state) {
  run(state, ".");
}
BENCHMARK(BM_WorldActivation)
    ->Name("world_activation_frames/engine")
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

void BM_WorldActivationWithoutNavigation(benchmark::State& state) {
  const WorldWithoutNavigation world;
  run(state, world.path());
}
BENCHMARK(BM_WorldActivationWithoutNavigation)
    ->Name("world_activation_frames/baseline")
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

}  // namespace
