/*
 * Forwards each request to the Admanager2 instance, looked up afresh on every call. Without one,
 * the interstitial and the rewarded video leave a warning in the log, while the banner calls do
 * nothing and log nothing.
 */
#include "campaign/adverts.h"

#include "services/ads_manager.h"
#include "wf/core/log.h"

namespace game {

void show_interstitial_ad() {
  if (Admanager2* ads = Admanager2::instance.get()) {
    ads->ShowInterstitialAd();
  } else {
    wf::log::warning("no ads manager: interstitial not shown");
  }
}

void BannerAway::describe(wf::TypeBuilder<BannerAway>& /*t*/) {}
WF_REGISTER_COMPONENT(BannerAway);

void BannerAway::on_enable() {
  if (Admanager2* ads = Admanager2::instance.get()) ads->HideBannerView();
}

void BannerAway::on_disable() {
  if (Admanager2* ads = Admanager2::instance.get()) ads->ShowBanneAd();
}

void show_rewarded_video_ad() {
  if (Admanager2* ads = Admanager2::instance.get()) {
    ads->ShowRewardedVideoAd();
  } else {
    wf::log::warning("no ads manager: rewarded video not shown");
  }
}

}  // namespace game
