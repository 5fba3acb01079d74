/*
 * Shows a loaded full-screen advert until its time runs out or its overlay is removed earlier.
 * show spends the fill, so another showing needs a fresh load, and advance takes the overlay down
 * at ends_at_.
 */
#include "wf/ads/interstitial_ad.h"

#include "ad_overlays.h"
#include "wf/ads/ad_network.h"
#include "wf/core/engine.h"

namespace wf::ads {

InterstitialAd::InterstitialAd(AdNetwork& network, std::string unit_id, AdvertKey)
    : Advert(network, AdFormat::interstitial, std::move(unit_id)) {}

void InterstitialAd::load(const AdRequest& /*request*/) {
  request_load();
}

bool InterstitialAd::is_loaded() const {
  return filled() && !on_screen();
}

void InterstitialAd::show() {
  if (!is_loaded()) return;
  use_fill();
  ++network().counts_of(format()).shows;
  overlay_ = build_interstitial(network().engine(), unit_id()).ref();
  ends_at_ = network().now() + kShowSeconds;
}

bool InterstitialAd::on_screen() const {
  const Object* shown = overlay_.get();
  // The close button removes the overlay only at the end of the frame; until then a pending one
  // already counts as gone.
  return shown != nullptr && !shown->destroy_pending();
}

Object* InterstitialAd::overlay() const {
  return on_screen() ? overlay_.get() : nullptr;
}

void InterstitialAd::advance(double now) {
  Object* shown = overlay_.get();
  if (shown == nullptr || now + kTimeTolerance < ends_at_) return;
  network().engine().destroy_now(*shown);
  overlay_.reset();
}

}  // namespace wf::ads
