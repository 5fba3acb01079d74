// The exploration world loaded from an empty start: the main thread's CPU
// time in the frame that activates it and the frame after, loaded in the
// background as the splash loads it ("world_activation_frames/engine") and
// at once at the end of a frame, as a load without a splash does, which
// builds the navigation mesh in that frame
// ("world_activation_frames_mesh_in_the_frame/engine"). The baseline of both
// is the background load of the same world with nothing marked for the mesh,
// so each ratio is what the mesh adds to those frames.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "scratch_folder.h"
#include "wf/audio/audio_system.h"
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
double activation_frames_ms(const std::filesystem::path& data_folder, bool in_background) {
  wf::EngineConfig config;
  config.data_folder = data_folder;
  wf::Engine engine(config);
  engine.system<wf::navigation::NavigationSystem>().set_cache_folder({});  // built every time
  // As a host has them at start: made by the sound worker, not in the frames.
  wf::audio::SoundLibrary& sounds = engine.system<wf::audio::AudioSystem>().library();
  sounds.make_all_in_background();
  while (!sounds.all_made()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  if (!engine.load_build_list()) return -1;
  engine.create_object("Start");
  if (!in_background) {
    engine.load_scene(kWorldScene);
    const double start = wf::stats::thread_cpu_seconds();
    engine.frame(kFrame);
    engine.frame(kFrame);
    return engine.failed() ? -1 : 1000.0 * (wf::stats::thread_cpu_seconds() - start);
  }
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

void run(benchmark::State& state, const std::filesystem::path& data_folder, bool in_background) {
  for (auto _ : state) {
    const double ms = activation_frames_ms(data_folder, in_background);
    if (ms < 0) {
      state.SkipWithError("the world scene did not load (run from the repository)");
      return;
    }
    state.SetIterationTime(ms / 1000.0);
  }
}

void BM_WorldActivation(benchmark::State& state) {
  run(state, ".", true);
}
BENCHMARK(BM_WorldActivation)
    ->Name("world_activation_frames/engine")
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

void BM_WorldActivationMeshInTheFrame(benchmark::State& state) {
  run(state, ".", false);
}
BENCHMARK(BM_WorldActivationMeshInTheFrame)
    ->Name("world_activation_frames_mesh_in_the_frame/engine")
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

void BM_WorldActivationWithoutNavigation(benchmark::State& state) {
  const WorldWithoutNavigation world;
  run(state, world.path(), true);
}
BENCHMARK(BM_WorldActivationWithoutNavigation)
    ->Name("world_activation_frames/baseline")
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WorldActivationWithoutNavigation)
    ->Name("world_activation_frames_mesh_in_the_frame/baseline")
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

}  // namespace
