/*
 * Keeps the list of advert objects and drives them all from one pass per frame. Each advert made
 * here is shared between that list and the caller; gui() completes due loads, advances the
 * adverts, drops the released ones, waits for worker threads, and last holds or releases the game.
 * initialize has to come before any call that hands out an advert, since those assert it.
 */
#include "wf/ads/ad_network.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "wf/ads/interstitial_ad.h"
#include "wf/ads/rewarded_video_ad.h"
#include "wf/core/engine.h"
#include "wf/core/log.h"

namespace wf::ads {

WF_REGISTER_SYSTEM(AdNetwork, system_rank::ad_network);

AdNetwork::AdNetwork(Engine& engine)
    : engine_(engine), rewarded_(std::make_shared<RewardedVideoAd>(*this, AdvertKey())) {
  // The rewarded video sits in the same list as the other adverts, so gui() drives it too. It
  // exists before initialize; only handing it out asserts that.
  adverts_.push_back(rewarded_);
}

AdNetwork::~AdNetwork() {
  // Destroying a std::thread that has not been joined terminates the program, so the workers are
  // waited for before workers_ goes away.
  join_workers();
}

void AdNetwork::configure(NetworkSettings settings) {
  const NetworkSettings given = settings;
  if (!(settings.fill_probability >= 0.0f)) settings.fill_probability = 0.0f;  // NaN too
  settings.fill_probability = std::min(settings.fill_probability, 1.0f);
  // A negative, NaN or infinite latency falls back to the default of 0.5 s, since there is no
  // nearest bound to use: an infinite one would keep a load from ever completing.
  if (!(settings.latency_seconds >= 0.0f) || std::isinf(settings.latency_seconds)) {
    settings.latency_seconds = NetworkSettings{}.latency_seconds;
  }
  // A NaN is unequal to whatever replaced it, so it is reported as well.
  if (settings.fill_probability != given.fill_probability ||
      settings.latency_seconds != given.latency_seconds) {
    log::warning("ads: fill {} and latency {} s are out of range; using fill {} and latency {} s",
                 given.fill_probability, given.latency_seconds, settings.fill_probability,
                 settings.latency_seconds);
  }
  settings_ = settings;
}

void AdNetwork::initialize(std::string app_id) {
  if (initialized_) {
    if (app_id != app_id_)
      log::warning("ads: already initialised for \"{}\"; \"{}\" ignored", app_id_, app_id);
    return;
  }
  initialized_ = true;
  app_id_ = std::move(app_id);
  log::info("ads: initialised for \"{}\"", app_id_);
}

std::shared_ptr<InterstitialAd> AdNetwork::create_interstitial(std::string unit_id) {
  assert(initialized_ && "initialise the network before making adverts");
  auto advert = std::make_shared<InterstitialAd>(*this, std::move(unit_id), AdvertKey());
  adverts_.push_back(advert);
  return advert;
}

std::shared_ptr<BannerView> AdNetwork::create_banner(std::string unit_id, AdSize size,
                                                     AdPosition position) {
  assert(initialized_ && "initialise the network before making adverts");
  auto advert =
      std::make_shared<BannerView>(*this, std::move(unit_id), size, position, AdvertKey());
  adverts_.push_back(advert);
  return advert;
}

std::shared_ptr<RewardedVideoAd> AdNetwork::rewarded_video() {
  assert(initialized_ && "initialise the network before making adverts");
  return rewarded_;
}

const FormatCounts& AdNetwork::counts(AdFormat format) const {
  // The enum's value is the index: banner 0, interstitial 1, rewarded video 2. A further format
  // needs a larger array.
  return counts_[static_cast<std::size_t>(format)];
}

FormatCounts& AdNetwork::counts_of(AdFormat format) {
  return counts_[static_cast<std::size_t>(format)];
}

std::size_t AdNetwork::live_banners() const {
  return static_cast<std::size_t>(
      std::count_if(adverts_.begin(), adverts_.end(), [](const auto& advert) {
        // A destroyed banner stays in the list until the next gui() pass, so it has to be left out
        // of the count here.
        return advert->format() == AdFormat::banner && !advert->released();
      }));
}

double AdNetwork::now() const {
  return engine_.time().unscaled_since_start();
}

bool AdNetwork::draw_fill() {
  if (settings_.fill_probability >= 1.0f) return true;
  if (settings_.fill_probability <= 0.0f) return false;
  // With a probability of 0.25, a draw of 0.1 fills and one of 0.6 does not.
  return engine_.random().value() < settings_.fill_probability;
}

void AdNetwork::gui() {
  // Read once, so that all adverts in the pass are judged against the same moment.
  const double time = now();
  // By index: completing a load may make canvases, never adverts.
  for (std::size_t i = 0; i < adverts_.size(); ++i) {
    Advert& advert = *adverts_[i];
    advert.complete_due_load(time);
    advert.advance(time);
  }
  // Erased only after the loop, which keeps its indexes valid. A caller still holding the pointer
  // keeps the object itself alive.
  std::erase_if(adverts_, [](const auto& advert) { return advert->released(); });
  // Blocks the main thread until every worker's function has returned, so work given to
  // run_on_worker must not wait for the main thread.
  join_workers();
  // The game stands still under a full-screen advert; the advert runs on.
  const bool covered = std::any_of(adverts_.begin(), adverts_.end(),
                                   [](const auto& advert) { return advert->covers_screen(); });
  // Acts only on a change, so each hold is matched by one release, even when one full-screen
  // advert follows another without a gap.
  if (covered != holding_game_) {
    holding_game_ = covered;
    if (covered) {
      engine_.hold_game();
    } else {
      engine_.release_game();
    }
  }
}

void AdNetwork::run_on_worker(std::function<void()> work) {
  workers_.emplace_back(std::move(work));
}

void AdNetwork::join_workers() {
  for (std::thread& worker : workers_) worker.join();
  workers_.clear();
}

}  // namespace wf::ads
