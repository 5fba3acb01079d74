// One frame of a running fight as the window host runs it, as a share of a
// 60 Hz frame: the fight's logic (the duel, the computer, the camera), the
// two puppets' poses, the hit effects and the HUD, then painting the draw
// list. The tiger fights the bear on the glacier, the widest stage, with
// player 1 walking in and striking; the baseline is the main menu's steady
// frame on the same engine and painter. Each move and blow starts its sound,
// as in the game, on the recording backend in place of a sound card.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "frame_shares.h"
#include "wf/audio/audio_system.h"
#include "wf/core/engine.h"
#include "wf/fight/fight_manager.h"
#include "wf/fight/fight_screen.h"
#include "wf/render/canvas_painter.h"
#include "wf/ui/pointer_router.h"

namespace {

constexpr int kCampaignScene = 1;
constexpr int kFrames = 3000;
constexpr float kFrame = 1.0f / 60.0f;

struct Host {
  std::unique_ptr<wf::Engine> engine;
  std::unique_ptr<wf::render::RenderAssets> assets;
  std::unique_ptr<wf::render::CanvasPainter> painter;
  wf::ui::PointerRouter router;
  wf::render::DrawList list;

  void frame() {
    engine->frame(kFrame);
    painter->paint(*engine, {1280, 720}, &router, list);
  }
};

std::unique_ptr<Host> campaign(std::string& problem) {
  auto host = std::make_unique<Host>();
  wf::EngineConfig config;
  config.data_folder = WF_SOURCE_DIR;
  host->engine = std::make_unique<wf::Engine>(config);
  // As a host has them at start: made by the sound worker, not in the frames.
  wf::audio::SoundLibrary& sounds = host->engine->system<wf::audio::AudioSystem>().library();
  sounds.make_all_in_background();
  while (!sounds.all_made()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  if (!host->engine->load_build_list() || !host->engine->load_scene_now(kCampaignScene)) {
    problem = host->engine->failure();
    return nullptr;
  }
  host->assets = wf::render::RenderAssets::create(wf::render::font_files(WF_SOURCE_DIR), problem);
  if (!host->assets) return nullptr;
  host->painter = std::make_unique<wf::render::CanvasPainter>(*host->assets);
  for (int i = 0; i < 120; ++i) host->frame();  // the start screen settles
  return host;
}

// Starts a fight and runs it past its intro.
wf::fight::FightScreen* start_fight(Host& host) {
  wf::fight::FightManager* m = wf::fight::FightManager::instance();
  if (m == nullptr || m->fighters.size() < 6 || m->stages.size() < 3) return nullptr;
  m->AssignFighter(1, m->fighters[5].get());
  m->AssignFighter(2, m->fighters[3].get());
  m->AssignStage(m->stages[2].get());
  m->ShowBattleLoading(0);
  for (int i = 0; i < 1200; ++i) {
    wf::fight::FightScreen* fight = m->current_fight();
    if (fight != nullptr && !m->fading() && fight->match() != nullptr &&
        fight->match()->phase() == wf::fight::MatchPhase::fighting) {
      return fight;
    }
    host.frame();
  }
  return nullptr;
}

// Player 1 walks toward the bear and strikes, light and heavy in turn.
void press_keys(wf::Engine& engine, const wf::fight::FightScreen& fight, int frame) {
  wf::Input& input = engine.input();
  input.begin_frame();
  const wf::fight::Duel& duel = fight.match()->duel();
  const bool far = duel.distance() > duel.reach(0, wf::fight::Attack::light) - 5;
  input.key_event(wf::Key::D, far);
  input.key_event(wf::Key::J, !far && frame % 20 == 0);
  input.key_event(wf::Key::K, !far && frame % 47 == 0);
}

// The campaign for a benchmark, or null with the benchmark skipped and the
// reason given.
std::unique_ptr<Host> campaign_or_skip(benchmark::State& state) {
  std::string problem;
  auto host = campaign(problem);
  if (!host) state.SkipWithError(("the campaign did not load: " + problem).c_str());
  return host;
}

double timed(Host& host) {
  const auto start = std::chrono::steady_clock::now();
  host.frame();
  return wf::bench::ms_since(start);
}

void BM_FightFrame(benchmark::State& state) {
  auto host = campaign_or_skip(state);
  if (!host) return;
  std::vector<double> frame_ms;
  frame_ms.reserve(kFrames);
  int blows = 0;
  for (auto _ : state) {
    frame_ms.clear();
    wf::fight::FightScreen* fight = nullptr;
    for (int i = 0; i < kFrames; ++i) {
      if (fight == nullptr || fight->finished()) {
        state.PauseTiming();
        fight = start_fight(*host);
        state.ResumeTiming();
        if (fight == nullptr) {
          state.SkipWithError("no fight started");
          return;
        }
      }
      fight->set_clock(60);  // the round never runs out
      press_keys(*host->engine, *fight, i);
      const wf::fight::Duel& duel = fight->match()->duel();
      const float health = duel.fighter(0).health + duel.fighter(1).health;
      frame_ms.push_back(timed(*host));
      if (fight->match() != nullptr) {
        const wf::fight::Duel& after = fight->match()->duel();
        blows += after.fighter(0).health + after.fighter(1).health < health ? 1 : 0;
      }
    }
  }
  wf::bench::report_frame_shares(state, frame_ms);
  state.counters["blows_landed"] = blows;  // frames in which health was lost: effects ran
}
BENCHMARK(BM_FightFrame)
    ->Name("fight_frame_3k/engine")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void BM_MenuFrame(benchmark::State& state) {
  auto host = campaign_or_skip(state);
  if (!host) return;
  std::vector<double> frame_ms;
  frame_ms.reserve(kFrames);
  for (auto _ : state) {
    frame_ms.clear();
    for (int i = 0; i < kFrames; ++i) {
      host->engine->input().begin_frame();
      frame_ms.push_back(timed(*host));
    }
  }
  wf::bench::report_frame_shares(state, frame_ms);
}
BENCHMARK(BM_MenuFrame)
    ->Name("fight_frame_3k/baseline")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
