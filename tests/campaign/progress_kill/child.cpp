// Plays the shop's purchases, the results screen's payouts and the rewarded
// videos' rewards on the game's own campaign scene, saving to the given
// file, until it is killed.
// Usage: progress_kill_child <prefs file>
// Prints "prices P1 P2 ..." once the shop is open, then plays, printing
// "videos N" after each frame in which a video's reward brought the count of
// video coins to N.

#include <cstdio>
#include <string>

#include "campaign/character_properties.h"
#include "campaign/custom_character_selection.h"
#include "campaign/custom_main_menu.h"
#include "campaign/fight_access.h"
#include "campaign/level_manager.h"
#include "ledger.h"
#include "services/ads_manager.h"
#include "wf/ads/ad_network.h"
#include "wf/ads/rewarded_video_ad.h"
#include "wf/core/engine.h"
#include "wf/core/pref_change.h"
#include "wf/fight/fight_manager.h"

namespace {

using wf::fight::ScreenKind;

// A frame that takes a video well on: it plays for five seconds.
constexpr float kVideoFrame = 0.5f;

void frames(wf::Engine& engine, int count, float dt = 1.0f / 60.0f) {
  for (int i = 0; i < count; ++i) {
    engine.input().begin_frame();
    engine.frame(dt);
  }
}

template <typename F>
bool frames_until(wf::Engine& engine, F&& done) {
  for (int i = 0; i < 3600 && !done(); ++i) frames(engine, 1);
  return done();
}

template <typename T>
T* screen(wf::fight::FightManager& fight) {
  return dynamic_cast<T*>(fight.current_screen());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <prefs file>\n", argv[0]);
    return 2;
  }
  wf::EngineConfig config;
  config.data_folder = WF_SOURCE_DIR;
  config.prefs_file = argv[1];
  config.deterministic_loading = true;
  wf::Engine engine(config);
  if (engine.load_scene_file_now("scenes/campaign.json") == nullptr) return 1;
  wf::fight::FightManager* fight = wf::fight::FightManager::instance();
  if (fight == nullptr) return 1;
  // Videos fill at once, and one plays beside the purchases from the start.
  engine.system<wf::ads::AdNetwork>().configure({.fill_probability = 1.0f, .latency_seconds = 0});
  auto& ads = engine.create_object("Ads").add_component<game::Admanager2>();
  auto showing = [&](ScreenKind kind) {
    return fight->current_screen_kind() == kind && !fight->fading();
  };
  if (!frames_until(engine, [&] { return showing(ScreenKind::main_menu); })) return 1;
  screen<game::customMainMenu>(*fight)->Training();
  if (!frames_until(engine, [&] { return showing(ScreenKind::character_selection); })) return 1;
  frames(engine, 2);

  const auto* shop = screen<game::customCharacterSelection>(*fight);
  const int fighters = static_cast<int>(shop->selectable.size());
  std::string prices = "prices";
  for (int n = 0; n < fighters; ++n) {
    prices += " " + std::to_string(game::properties_of(shop->selectable[n].get())->Price);
  }
  std::puts(prices.c_str());
  std::fflush(stdout);

  wf::PrefStore& prefs = engine.prefs();
  int video_coins = prefs.get_int("totalCoins", 0);
  while (true) {
    // A video plays on through a few long frames each round; told once paid.
    if (!ads.myRewardVideo->on_screen()) ads.ShowRewardedVideoAd();
    frames(engine, 1, kVideoFrame);
    if (const int now = prefs.get_int("totalCoins", 0); now != video_coins) {
      video_coins = now;
      std::printf("videos %d\n", now);
      std::fflush(stdout);
    }
    // A won fight with fighter 0: the results screen pays and saves once.
    game::LevelManager::SelectedLevel = 0;
    game::LevelManager::LevelReward = game::kill::kReward;
    fight->AssignFighter(1, shop->selectable[0].get());
    fight->ShowResults(0);
    frames(engine, 1);
    fight->ShowCharacterSelection(0);
    frames(engine, 2);
    auto* open = screen<game::customCharacterSelection>(*fight);
    if (open == nullptr) return 1;
    shop = open;
    // Buy the next fighter in order when the coins reach.
    int next = 1;
    while (next < fighters && prefs.get_int("u" + std::to_string(next), 0) == 1) ++next;
    if (next == fighters) {
      // Everything is owned: start again from a fresh balance, in one save.
      wf::PrefChange fresh(prefs);
      for (int n = 1; n < fighters; ++n) fresh.set_int("u" + std::to_string(n), 0);
      // The videos' coins stay, counted on: they only grow.
      fresh.set_int("coins", game::kill::kStartCoins + prefs.get_int("totalCoins", 0));
      fresh.set_int("xp0", 0);
      fresh.commit();
      continue;
    }
    const int price = game::properties_of(open->selectable[next].get())->Price;
    if (prefs.get_int("coins", game::kill::kStartCoins) < price) continue;
    while (open->id < next) open->NextChr();
    open->Buy();
    open->YesConfirm();
    open->Unlockedoks();
  }
}
