// The game's start as the headless host runs it, frames as fast as they
// come: the splash, its background load of the main menu, and the menu's
// frames until its music plays and a second after. Reported is the main
// thread's CPU time in the dearest of those frames. The engine side starts
// making the sounds on their worker as the game starts, as a host does; the
// baseline has every sound made before the first frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "wf/audio/audio_system.h"
#include "wf/core/engine.h"
#include "wf/stats/frame_stats.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFramesAfterTheMusic = 60;
constexpr int kMostFrames = 600;

// Milliseconds of main-thread CPU in the dearest frame; negative when the
// menu's music did not start.
double dearest_frame_ms(bool sounds_made_first) {
  wf::EngineConfig config;
  config.data_folder = ".";
  wf::Engine engine(config);
  wf::audio::AudioSystem& audio = engine.system<wf::audio::AudioSystem>();
  audio.library().make_all_in_background();
  if (sounds_made_first) {
    while (!audio.library().all_made()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  if (!engine.load_build_list() || !engine.load_scene_now(0)) return -1;
  double dearest = 0;
  int after_the_music = -1;
  for (int i = 0; i < kMostFrames && after_the_music < kFramesAfterTheMusic; ++i) {
    engine.input().begin_frame();
    const double start = wf::stats::thread_cpu_seconds();
    engine.frame(kFrame);
    dearest = std::max(dearest, wf::stats::thread_cpu_seconds() - start);
    if (engine.failed()) return -1;
    if (after_the_music >= 0 || !audio.music().empty()) ++after_the_music;
  }
  return after_the_music < kFramesAfterTheMusic ? -1 : 1000.0 * dearest;
}

void run(benchmark::State& state, bool sounds_made_first) {
  for (auto _ : state) {
    const double ms = dearest_frame_ms(sounds_made_first);
    if (ms < 0) {
      state.SkipWithError("the menu's music did not start (run from the repository)");
      return;
    }
    state.SetIterationTime(ms / 1000.0);
  }
}

void BM_StartSoundsOnTheirWorker(benchmark::State& state) {
  run(state, false);
}
BENCHMARK(BM_StartSoundsOnTheirWorker)
    ->Name("start_to_menu_music_dearest_frame/engine")
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

void BM_StartSoundsMadeFirst(benchmark::State& state) {
  run(state, true);
}
BENCHMARK(BM_StartSoundsMadeFirst)
    ->Name("start_to_menu_music_dearest_frame/baseline")
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

}  // namespace
