/*
 * Loads and shows the ads, pays the reward for a finished video, and serves two saved counters and
 * two outgoing links. on_start() initializes the network, obtains the interstitial and the
 * rewarded video, requests all three kinds of ad and subscribes to completions. Showing the
 * interstitial or the rewarded video also requests the next one. A completion arrives on the
 * network's thread, is posted to the engine, and is paid into the saved coins there; on_destroy()
 * ends the subscription.
 */
#include "services/ads_manager.h"

#include "shell/pref_keys.h"
#include "wf/ads/ad_network.h"
#include "wf/ads/ad_request.h"
#include "wf/ads/banner_view.h"
#include "wf/ads/interstitial_ad.h"
#include "wf/ads/store_listing.h"
#include "wf/ads/test_units.h"
#include "wf/core/engine.h"
#include "wf/core/log.h"
#include "wf/core/pref_change.h"
#include "wf/core/single_instance.h"
#include "wf/device/address_opener.h"
#include "wf/ui/transient_message.h"

namespace game {

wf::Ref<Admanager2> Admanager2::instance;

// The strings are the registered names, separate from the C++ identifiers. Changing one, even to
// correct its spelling, breaks whatever refers to the member by that name.
void Admanager2::describe(wf::TypeBuilder<Admanager2>& t) {
  t.field("RateUs_Btn", &Admanager2::RateUs_Btn);
  t.field("InterstialAd", &Admanager2::InterstialAd);
  t.field("videoAd", &Admanager2::videoAd);
  t.field("bannerAd", &Admanager2::bannerAd);
  t.field("Test_Mode", &Admanager2::Test_Mode);
  t.field("AppID", &Admanager2::AppID);
  t.field("BannerAdID", &Admanager2::BannerAdID);
  t.field("InterstitialAdID", &Admanager2::InterstitialAdID);
  t.field("IntervalsInstertial", &Admanager2::IntervalsInstertial);
  t.field("RewardVideoAdID", &Admanager2::RewardVideoAdID);
  t.field("IntervalsVideo", &Admanager2::IntervalsVideo);
  t.field("ShopText", &Admanager2::ShopText);
  t.field("WatchAdBtn", &Admanager2::WatchAdBtn);
  t.field("WatchAdBtnRay", &Admanager2::WatchAdBtnRay);
  t.field("CoinSound", &Admanager2::CoinSound);
  t.field("InterKey", &Admanager2::InterKey);
  t.field("VideoKey", &Admanager2::VideoKey);
  t.field("ChannelPageURL", &Admanager2::ChannelPageURL);
  t.method("LoadBannerAd", &Admanager2::LoadBannerAd);
  t.method("LoadInterstitialAd", &Admanager2::LoadInterstitialAd);
  t.method("LoadRewardedAd", &Admanager2::LoadRewardedAd);
  t.method("ShowInterstitialAd", &Admanager2::ShowInterstitialAd);
  t.method("ShowRewardedVideoAd", &Admanager2::ShowRewardedVideoAd);
  t.method("Watch_VideoAdBtn", &Admanager2::Watch_VideoAdBtn);
  t.method("ShowBanneAd", &Admanager2::ShowBanneAd);
  t.method("HideBannerView", &Admanager2::HideBannerView);
  t.method("DestroyBannerAd", &Admanager2::DestroyBannerAd);
  t.method("Intercounting", &Admanager2::Intercounting);
  t.method("Videocounting", &Admanager2::Videocounting);
  t.method("Youtube_ChannelBtn", &Admanager2::Youtube_ChannelBtn);
  t.method("Rate_Us", &Admanager2::Rate_Us);
}
WF_REGISTER_COMPONENT(Admanager2);

namespace {
// With the upper bound excluded, a reward is a whole number from 200 to 499.
constexpr int kRewardLow = 200;
constexpr int kRewardHigh = 500;  // excluded

wf::ads::AdRequest fresh_request() {
  return wf::ads::AdRequest::Builder().build();
}

// The first call creates the key at 0 and later calls add 1, so three calls leave 2. At the top of
// the int range the value stays put instead of wrapping.
void advance_counter(const std::string& key) {
  wf::PrefStore& prefs = wf::engine().prefs();
  prefs.set_int(key, prefs.has_key(key) ? wf::add_saturating(prefs.get_int(key), 1) : 0);
}
}  // namespace

void Admanager2::on_create() {
  // The ids must be replaced before on_start(), which creates and loads the ads with them. AppID
  // is not replaced.
  if (Test_Mode) {
    BannerAdID = wf::ads::kTestBannerUnit;
    InterstitialAdID = wf::ads::kTestInterstitialUnit;
    RewardVideoAdID = wf::ads::kTestRewardedVideoUnit;
  }
  wf::keep_single_instance(instance, *this, {.keep_before_checking = true});
}

void Admanager2::on_start() {
  // A surplus copy must stop here: a second subscription would pay every completed video twice.
  if (instance.get() != this) return;
  wf::ads::AdNetwork& network = wf::engine().system<wf::ads::AdNetwork>();
  // Has to come before LoadBannerAd(), which only logs a warning while the network is not
  // initialized.
  network.initialize(AppID);
  myInterstitialAd = network.create_interstitial(InterstitialAdID);
  myRewardVideo = network.rewarded_video();
  LoadBannerAd();
  LoadInterstitialAd();
  LoadRewardedAd();
  // Needs myRewardVideo set, because the subscription uses it without a null check.
  subscribe_to_rewards();
}

// A copy that never subscribed holds no handler id, so its destruction leaves the registered
// manager's subscription alone.
void Admanager2::on_destroy() {
  // Waits for a completion being raised on the network's thread, so none
  // reaches this manager once it is gone.
  if (myRewardVideo && reward_handler_) myRewardVideo->remove_completed_handler(*reward_handler_);
  reward_handler_.reset();
}

void Admanager2::subscribe_to_rewards() {
  wf::Engine& engine = wf::engine();
  // The callbacks hold a Ref rather than `this`, because a posted event can still be waiting when
  // the manager is destroyed. get() then gives null and the event is dropped.
  const wf::Ref<Admanager2> self(this);
  reward_handler_ = myRewardVideo->add_completed_handler(
      [&engine, self](const wf::ads::RewardedVideoAd& sender, const wf::ads::AdEventArgs& args) {
        // On the network's thread: only hand the event over.
        engine.post([self, &sender, args] {
          if (Admanager2* manager = self.get()) manager->MyRewardVideo_OnAdCompleted(sender, args);
        });
      });
}

void Admanager2::LoadBannerAd() {
  wf::ads::AdNetwork& network = wf::engine().system<wf::ads::AdNetwork>();
  if (!network.initialized()) {
    wf::log::warning("Admanager2.LoadBannerAd on \"{}\" before the ads manager started",
                     object().path());
    return;
  }
  // The banner made before, if any, is left as it is.
  myBannerView =
      network.create_banner(BannerAdID, wf::ads::kStandardBanner, wf::ads::AdPosition::top);
  myBannerView->load(fresh_request());
}

// Does nothing until on_start() has created the ad, so an early call is harmless; LoadRewardedAd()
// works the same way.
void Admanager2::LoadInterstitialAd() {
  if (myInterstitialAd) myInterstitialAd->load(fresh_request());
}

void Admanager2::LoadRewardedAd() {
  // The rewarded video is given its unit id with each load, whereas the interstitial received its
  // id when it was created.
  if (myRewardVideo) myRewardVideo->load(fresh_request(), RewardVideoAdID);
}

void Admanager2::ShowInterstitialAd() {
  if (myInterstitialAd && myInterstitialAd->is_loaded()) myInterstitialAd->show();
  // Requested whether or not an ad was shown, so a call that found nothing loaded also serves as a
  // retry.
  LoadInterstitialAd();
}

void Admanager2::ShowRewardedVideoAd() {
  if (myRewardVideo && myRewardVideo->is_loaded()) myRewardVideo->show();
  LoadRewardedAd();
}

// Unlike ShowRewardedVideoAd(), this tells the player when no video is ready. It requests a load
// as well, so that a later tap can find one.
void Admanager2::Watch_VideoAdBtn() {
  if (myRewardVideo && myRewardVideo->is_loaded()) {
    ShowRewardedVideoAd();
    LoadRewardedAd();
    return;
  }
  LoadRewardedAd();
  wf::engine().system<wf::ui::TransientMessages>().show(
      kAdNotLoadedMessage, wf::ui::MessagePosition::bottom, wf::ui::MessageDuration::three_seconds);
}

// myBannerView is null until LoadBannerAd() has run on an initialized network; until then showing,
// hiding and destroying do nothing.
void Admanager2::ShowBanneAd() {
  if (myBannerView) myBannerView->show();
}

void Admanager2::HideBannerView() {
  if (myBannerView) myBannerView->hide();
}

void Admanager2::DestroyBannerAd() {
  if (myBannerView) myBannerView->destroy();
}

void Admanager2::Intercounting() {
  advance_counter(InterKey);
}

void Admanager2::Videocounting() {
  advance_counter(VideoKey);
}

void Admanager2::Youtube_ChannelBtn() {
  wf::engine().system<wf::device::AddressOpener>().open(ChannelPageURL);
  wf::log::info("Open Youtube");
}

void Admanager2::Rate_Us() {
  // Despite its name, RateUs_Btn holds the store's package identifier, from which the address is
  // built.
  wf::engine().system<wf::device::AddressOpener>().open(wf::ads::rating_address(RateUs_Btn));
  wf::log::info("Rate Us");
}

void Admanager2::MyRewardVideo_OnAdCompleted(const wf::ads::RewardedVideoAd& /*sender*/,
                                             const wf::ads::AdEventArgs& /*args*/) {
  wf::Engine& engine = wf::engine();
  // The scene's objects may be gone by now (a reward that arrives after a
  // scene change); each step is skipped without its object.
  if (wf::audio::AudioSource* sound = CoinSound.get()) sound->play();
  // Saved at once, as every other gain: the balance the shop spends, and
  // the count of coins earned from videos, in one save.
  const int reward = engine.random().range(kRewardLow, kRewardHigh);
  wf::PrefChange paid(engine.prefs());
  // A missing key counts from the default given here: 0 for the total, kDefaultCoins for the
  // balance. With 1000 coins saved and a reward of 250, the balance becomes 1250 and the total
  // grows by 250.
  paid.add_int(keys::kTotalCoins, 0, reward);
  const int balance = paid.add_int(keys::kCoins, keys::kDefaultCoins, reward);
  // Committed before the label changes, so the balance on screen is one already handed to the
  // store.
  paid.commit();
  if (wf::ui::Label* text = ShopText.get()) text->text = std::to_string(balance);
  // Takes the offer off the screen once it is paid; nothing in this class makes these objects
  // active again.
  if (WatchAdBtnRay) WatchAdBtnRay->set_active(false);
  if (WatchAdBtn) WatchAdBtn->set_active(false);
}

}  // namespace game
