// Mixing 32 playing sources for one second of audio, in the device's blocks
// of 1,024 frames. Two shares of the 60 fps frame budget (wall time, in
// percent) are reported:
//   second_pct     mixing the whole second, against one frame's 16.67 ms;
//   per_frame_pct  the 1/60 s of sound that each frame needs, against the
//                  same budget (the load the mixer really adds per frame).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "wf/audio/audio_listener.h"
#include "wf/audio/audio_source.h"
#include "wf/audio/audio_system.h"
#include "wf/audio/mixer.h"
#include "wf/audio/sound_library.h"
#include "wf/core/engine.h"
#include "wf/stats/heap_counter.h"

namespace {

constexpr int kSources = 32;
constexpr std::size_t kBlock = 1024;
constexpr std::size_t kSecond = wf::audio::kSampleRate;  // frames
constexpr double kFrameBudgetSeconds = 1.0 / 60.0;

void BM_mix_second(benchmark::State& state) {
  wf::audio::SoundLibrary library;
  const std::vector<std::string> names = library.names();
  wf::audio::Mixer mixer;
  for (int i = 0; i < kSources; ++i) {
    // Looping, so that every source plays the whole second.
    const auto clip = library.find(names[static_cast<std::size_t>(i) % names.size()]);
    mixer.start(static_cast<wf::audio::VoiceId>(i + 1), clip,
                i % 8 == 0 ? wf::audio::Bus::music : wf::audio::Bus::sound, 0.2f, true);
  }
  std::vector<float> block(2 * kBlock);
  const auto started = std::chrono::steady_clock::now();
  for (auto _ : state) {
    for (std::size_t done = 0; done < kSecond; done += kBlock) {
      mixer.mix(block.data(), std::min(kBlock, kSecond - done));
      benchmark::DoNotOptimize(block.data());
    }
    benchmark::ClobberMemory();
  }
  if (mixer.voice_count() != kSources) state.SkipWithError("a source stopped playing");
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - started;
  const double second = elapsed.count() / static_cast<double>(state.iterations());
  state.counters["second_pct"] = 100.0 * second / kFrameBudgetSeconds;
  state.counters["per_frame_pct"] = 100.0 * (second / 60.0) / kFrameBudgetSeconds;
}
BENCHMARK(BM_mix_second)->Name("mix_32_sources_1s")->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// The menu music the first time a frame asks for it: made by the worker
// while the splash loads ("/engine"), or synthesised in that very call, as
// a library left lazy does ("/baseline").
void first_menu_music(benchmark::State& state, bool made_in_background) {
  for (auto _ : state) {
    state.PauseTiming();
    auto library = std::make_unique<wf::audio::SoundLibrary>();
    if (made_in_background) {
      library->make_all_in_background();
      while (!library->all_made()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    state.ResumeTiming();
    benchmark::DoNotOptimize(library->find("sounds/menu_music").get());
    state.PauseTiming();
    library.reset();
    state.ResumeTiming();
  }
}
BENCHMARK_CAPTURE(first_menu_music, worker, true)
    ->Name("first_menu_music_in_a_frame/engine")
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(10);
BENCHMARK_CAPTURE(first_menu_music, lazy, false)
    ->Name("first_menu_music_in_a_frame/baseline")
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(10);

}  // namespace

namespace {

// Hearing the world's placed voices anew at the end of a frame: 8 sources
// that play and move, beside 2,000 silent positional sources ("/engine") or
// none ("/baseline"). A ratio near 1 means silent sources cost nothing. The
// heap allocations per frame are counted too (none are expected).
constexpr int kPlaying = 8;

void placed_voices_frame(benchmark::State& state, int silent) {
  wf::EngineConfig config;
  config.data_folder = ".";
  wf::Engine engine(config);
  auto& audio = engine.system<wf::audio::AudioSystem>();
  audio.library().add(std::make_shared<const wf::audio::SoundClip>(
      "bench/hum", std::vector<float>(wf::audio::kSampleRate, 0.1f)));
  engine.create_object("Listener").add_component<wf::audio::AudioListener>();
  for (int i = 0; i < silent; ++i) {
    wf::Object& o = engine.create_object("Silent");
    o.transform().set_position({static_cast<float>(i % 50), 0, static_cast<float>(i / 50)});
    o.add_component<wf::audio::AudioSource>().clip.name = "bench/hum";
  }
  std::vector<wf::Object*> playing;
  for (int i = 0; i < kPlaying; ++i) {
    wf::Object& o = engine.create_object("Playing");
    auto& source = o.add_component<wf::audio::AudioSource>();
    source.clip.name = "bench/hum";
    source.loop = true;
    playing.push_back(&o);
  }
  engine.frame(1.0f / 60);
  for (wf::Object* o : playing) o->get_component<wf::audio::AudioSource>()->play();
  float t = 0;
  std::uint64_t allocations = 0;
  for (auto _ : state) {
    t += 0.01f;
    for (std::size_t i = 0; i < playing.size(); ++i)
      playing[i]->transform().set_position({10 * std::sin(t + static_cast<float>(i)), 0, 5});
    const std::uint64_t before = wf::stats::heap_allocations_on_this_thread();
    audio.end_of_frame();
    allocations += wf::stats::heap_allocations_on_this_thread() - before;
  }
  state.counters["allocations_per_frame"] =
      static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK_CAPTURE(placed_voices_frame, silent_2000, 2000)
    ->Name("placed_voices_8_playing_2000_silent_vs_none/engine")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(placed_voices_frame, none, 0)
    ->Name("placed_voices_8_playing_2000_silent_vs_none/baseline")
    ->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// A frame in which a source deep in the world's hierarchy plays a placed
// one-shot, as footsteps and animal calls do: the heap allocations per frame
// once the voices' slots are there (none are expected).
void placed_one_shot_frame(benchmark::State& state) {
  wf::EngineConfig config;
  config.data_folder = ".";
  wf::Engine engine(config);
  auto& audio = engine.system<wf::audio::AudioSystem>();
  audio.library().add(std::make_shared<const wf::audio::SoundClip>(
      "bench/tick", std::vector<float>(wf::audio::kSampleRate / 100, 0.1f)));
  engine.create_object("Listener").add_component<wf::audio::AudioListener>();
  wf::Object& village = engine.create_object("TheVillageOnTheHill");
  wf::Object& smith = engine.create_object("WorkshopOfTheSmith");
  smith.transform().set_parent(&village.transform());
  auto& source = smith.add_component<wf::audio::AudioSource>();
  const wf::Asset<wf::audio::Sound> tick{{"bench/tick"}};
  for (int i = 0; i < 120; ++i) {
    source.play_one_shot(tick);
    engine.frame(1.0f / 60);
  }
  std::uint64_t allocations = 0;
  for (auto _ : state) {
    const std::uint64_t before = wf::stats::heap_allocations_on_this_thread();
    source.play_one_shot(tick);
    engine.frame(1.0f / 60);
    allocations += wf::stats::heap_allocations_on_this_thread() - before;
  }
  state.counters["allocations_per_frame"] =
      static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(placed_one_shot_frame)->Name("placed_one_shot_frame")->Unit(benchmark::kMicrosecond);

}  // namespace
