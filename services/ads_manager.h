#pragma once
// The game's one channel to the advertising network: a banner at the top of
// the screen, an interstitial that screens show at their transitions, and the
// rewarded video that pays coins when watched to its end; besides them the
// rating and video-channel links and two counters, all bound to buttons.
//
// One manager lives for the whole process; a copy that arrives with a later
// scene removes itself. Other screens reach it through `instance`.

#include <memory>
#include <optional>
#include <string>

#include "wf/ads/rewarded_video_ad.h"
#include "wf/audio/audio_source.h"
#include "wf/core/component.h"
#include "wf/core/ref.h"
#include "wf/core/reflect.h"
#include "wf/ui/canvas.h"

namespace wf::ads {
class BannerView;
class InterstitialAd;
}  // namespace wf::ads

namespace game {

inline constexpr const char* kAdNotLoadedMessage = "Ad not loaded,Try Again!";

class Admanager2 : public wf::Component {
 public:
  WF_COMPONENT_TYPE(Admanager2)

  std::string RateUs_Btn;  // the game's package identifier in the store
  bool InterstialAd = true;
  bool videoAd = true;
  bool bannerAd = true;
  bool Test_Mode = false;
  std::string AppID;
  std::string BannerAdID;
  std::string InterstitialAdID;
  int IntervalsInstertial = 1;
  std::string RewardVideoAdID;
  int IntervalsVideo = 3;
  std::shared_ptr<wf::ads::InterstitialAd> myInterstitialAd;
  std::shared_ptr<wf::ads::BannerView> myBannerView;
  std::shared_ptr<wf::ads::RewardedVideoAd> myRewardVideo;
  wf::Ref<wf::ui::Label> ShopText;
  wf::ObjectRef WatchAdBtn;
  wf::ObjectRef WatchAdBtnRay;
  wf::Ref<wf::audio::AudioSource> CoinSound;
  std::string InterKey;
  std::string VideoKey;
  std::string ChannelPageURL = "https://www.youtube.com/@wildfightgame";

  static wf::Ref<Admanager2> instance;

  void on_create() override;
  void on_start() override;
  void on_destroy() override;

  void LoadBannerAd();
  void LoadInterstitialAd();
  void LoadRewardedAd();
  void ShowInterstitialAd();
  void ShowRewardedVideoAd();
  void Watch_VideoAdBtn();
  void ShowBanneAd();
  void HideBannerView();
  void DestroyBannerAd();
  void Intercounting();
  void Videocounting();
  void Youtube_ChannelBtn();
  void Rate_Us();

 private:
  // Runs on the main thread: the network's event is handed over by post.
  void MyRewardVideo_OnAdCompleted(const wf::ads::RewardedVideoAd& sender,
                                   const wf::ads::AdEventArgs& args);
  void subscribe_to_rewards();

  std::optional<wf::ads::RewardedVideoAd::HandlerId> reward_handler_;
};

}  // namespace game
