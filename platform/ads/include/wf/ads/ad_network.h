#pragma once
// The advertising network as the game sees it: initialised with the
// application's identifier, it makes the advert objects and serves their
// loads. This one simulates the network: a load completes after
// `latency_seconds` and fills with `fill_probability`, drawn from the
// engine's seeded random numbers (no draw is made when the probability is
// 0 or 1). Adverts are drawn as canvases over the game.
//
// Time is the engine's unscaled game time, counted each frame in the GUI
// pass: adverts keep running while the game is paused, and headless runs see
// the same durations as windowed ones. While an interstitial or a rewarded
// video is on screen the network holds the game (Engine::hold_game): game
// time stands still and the keys reach nothing under the advert.
//
//   wf::ads::AdNetwork& net = engine.system<wf::ads::AdNetwork>();
//   net.initialize(app_id);
//   auto interstitial = net.create_interstitial(unit_id);
//   interstitial->load(wf::ads::AdRequest::Builder().build());

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "wf/ads/advert.h"
#include "wf/ads/banner_view.h"
#include "wf/core/system.h"

namespace wf {
class Engine;
}

namespace wf::ads {

class InterstitialAd;
class RewardedVideoAd;

// Set by the host (command-line options) before the first scene runs.
struct NetworkSettings {
  float fill_probability = 1.0f;  // 0 to 1
  float latency_seconds = 0.5f;   // 0 or more
};

// Canvas orders of the adverts: above the scenes' canvases, below the
// transient message.
inline constexpr int kBannerCanvasOrder = 2000;
inline constexpr int kFullScreenAdCanvasOrder = 3000;

struct FormatCounts {
  std::uint64_t loads = 0;     // load requests
  std::uint64_t fills = 0;     // loads that completed with an advert
  std::uint64_t no_fills = 0;  // loads that completed without one
  std::uint64_t shows = 0;     // adverts presented
};

class AdNetwork : public System {
 public:
  explicit AdNetwork(Engine& engine);
  ~AdNetwork() override;
  AdNetwork(const AdNetwork&) = delete;
  AdNetwork& operator=(const AdNetwork&) = delete;

  // Values out of range are brought into it, with a warning.
  void configure(NetworkSettings settings);
  const NetworkSettings& settings() const { return settings_; }

  // Once, before any advert object is made; later calls are ignored.
  void initialize(std::string app_id);
  bool initialized() const { return initialized_; }
  const std::string& app_id() const { return app_id_; }

  std::shared_ptr<InterstitialAd> create_interstitial(std::string unit_id);
  std::shared_ptr<BannerView> create_banner(std::string unit_id, AdSize size, AdPosition position);
  // The one rewarded-video object of the run.
  std::shared_ptr<RewardedVideoAd> rewarded_video();

  const FormatCounts& counts(AdFormat format) const;
  // Banners made and not destroyed.
  std::size_t live_banners() const;

  Engine& engine() const { return engine_; }
  double now() const;

  // Completes due loads, advances the adverts on screen, and waits for the
  // completion events that raised on the network's threads.
  void gui() override;

 private:
  friend class Advert;
  friend class InterstitialAd;
  friend class RewardedVideoAd;
  friend class BannerView;

  FormatCounts& counts_of(AdFormat format);
  bool draw_fill();
  // Runs `work` on a new thread; it is waited for by the end of the frame,
  // so the frame on which its effects are posted back does not depend on
  // the threads' timing.
  void run_on_worker(std::function<void()> work);
  void join_workers();

  Engine& engine_;
  NetworkSettings settings_;
  bool initialized_ = false;
  std::string app_id_;
  std::vector<std::shared_ptr<Advert>> adverts_;
  std::shared_ptr<RewardedVideoAd> rewarded_;
  std::array<FormatCounts, 3> counts_{};
  std::vector<std::thread> workers_;
  bool holding_game_ = false;
};

}  // namespace wf::ads
