// The ads manager over the simulated network: its start-up loads, the
// interstitial and rewarded-video requests, the reward paid on the main
// thread, the counters and links, and the one manager per process.
#include "services/ads_manager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>

#include "engine_fixture.h"
#include "wf/ads/ad_network.h"
#include "wf/ads/banner_view.h"
#include "wf/ads/interstitial_ad.h"
#include "wf/ads/test_units.h"
#include "wf/audio/audio_system.h"
#include "wf/device/address_opener.h"
#include "wf/ui/transient_message.h"

namespace game {
namespace {

using wf::ads::AdFormat;

// The raw string is cut in two around Test_Mode so the flag can be written in as a JSON literal;
// the quotes and commas on both sides of the cut must still join into one valid object.
std::string menu_scene(bool test_mode = false) {
  return std::string(R"({"name": "Menu", "objects": [
    {"name": "Ads", "components": [{"type": "Admanager2", "fields": {
      "RateUs_Btn": "org.wildfight.game", "Test_Mode": )") +
         (test_mode ? "true" : "false") + R"(, "AppID": "app-7",
      "BannerAdID": "unit-banner", "InterstitialAdID": "unit-inter", "RewardVideoAdID": "unit-video",
      "ShopText": "shopText", "WatchAdBtn": "watchBtn", "WatchAdBtnRay": "watchRay", "CoinSound": "coinSound",
      "InterKey": "interCount", "VideoKey": "videoCount", "ChannelPageURL": "https://example.org/channel"}}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "ShopText", "id": "shopText", "components": [{"type": "UiRect"}, {"type": "Label", "fields": {"text": "0"}}]},
      {"name": "WatchAdBtn", "id": "watchBtn", "components": [{"type": "UiRect"}, {"type": "Button", "fields": {
        "onClick": [{"target": "/Ads", "component": "Admanager2", "method": "Watch_VideoAdBtn"}]}}]},
      {"name": "WatchAdBtnRay", "id": "watchRay", "components": [{"type": "UiRect"}, {"type": "Image"}]}]},
    {"name": "CoinSound", "id": "coinSound", "components": [
      {"type": "AudioSource", "fields": {"clip": "sounds/coin"}}]}]})";
}

// Tests call start_menu once and then move time on with seconds. Each engine writes its
// preferences to the scratch folder, so saved_int can compare the file with what the running
// engine reports.
class AdsManagerTest : public wf::test::EngineFixture {
 protected:
  // An eighth of a second is exact in binary, so frame times add up without drift and a check can
  // sit exactly one frame before or after an event.
  static constexpr float kStep = 0.125f;

  void SetUp() override {
    // The handle is static and outlives any one engine, so it is cleared before the new engine
    // starts; otherwise a test could begin with the previous test's manager registered.
    Admanager2::instance.reset();
    start_engine();
  }
  void TearDown() override { Admanager2::instance.reset(); }

  // Loads the menu and runs its first frame (the start step).
  Admanager2& start_menu(bool test_mode = false, wf::ads::NetworkSettings settings = {}) {
    // The settings must be in place before the first frame, because the manager sends its start-up
    // loads in that frame and they have to meet the chosen fill rate and latency.
    engine->system<wf::ads::AdNetwork>().configure(settings);
    load("scenes/menu.json", menu_scene(test_mode));
    frames(1, kStep);
    return *Admanager2::instance;
  }
  // Rounds to whole frames: 4.875 s is 39 frames and 0.25 s is 2. Use multiples of kStep, or the
  // time run differs from the time asked for.
  void seconds(double s) { frames(static_cast<int>(std::lround(s / kStep)), kStep); }
  const wf::ads::FormatCounts& counts(AdFormat format) const {
    return engine->system<wf::ads::AdNetwork>().counts(format);
  }
  int total_coins() const { return engine->prefs().get_int("totalCoins"); }
  // What the preference file holds now, as a game started after a kill reads it.
  int saved_int(const char* key) const {
    // Reads the file itself rather than engine->prefs(), so a value that was set but not yet saved
    // does not count. A missing key gives -1, which no counter or balance here uses.
    std::ifstream in(data.root() / "prefs.json", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const wf::ParsedPrefs saved = wf::parse_prefs(text.str());
    const auto found = saved.entries.find(key);
    return found == saved.entries.end() ? -1 : std::get<int>(found->second);
  }
  // Counts over the engine's whole recording, so the result is a running total and not the number
  // since the last call.
  int coin_sounds() const {
    int played = 0;
    for (const wf::audio::VoiceEvent& e :
         engine->system<wf::audio::AudioSystem>().recording()->events()) {
      if (e.kind == wf::audio::VoiceEvent::Kind::play && e.clip == "sounds/coin") ++played;
    }
    return played;
  }
  // The path must exist, since the result of find is dereferenced unchecked.
  wf::Object& object(const char* path) const { return *engine->find(path); }
};

TEST_F(AdsManagerTest, StartsTheNetworkAndLoadsOneOfEachAdvert) {
  Admanager2& ads = start_menu();
  const wf::ads::AdNetwork& network = engine->system<wf::ads::AdNetwork>();
  EXPECT_EQ(network.app_id(), "app-7");
  // Only one frame has run, so loads counts requests sent, not adverts received.
  for (const AdFormat format :
       {AdFormat::banner, AdFormat::interstitial, AdFormat::rewarded_video}) {
    EXPECT_EQ(counts(format).loads, 1u) << to_string(format);
  }
  seconds(0.5);
  // ASSERT stops the test here, as the lines below go through this handle.
  ASSERT_TRUE(ads.myBannerView);
  EXPECT_TRUE(ads.myBannerView->visible()) << "the banner shows at the top once loaded";
  EXPECT_EQ(ads.myBannerView->size(), wf::ads::kStandardBanner);
  EXPECT_EQ(ads.myBannerView->position(), wf::ads::AdPosition::top);
  EXPECT_TRUE(ads.myInterstitialAd->is_loaded());
  EXPECT_TRUE(ads.myRewardVideo->is_loaded());
}

TEST_F(AdsManagerTest, TestModeSwapsTheThreeAdUnitsButNotTheApplication) {
  for (const bool test_mode : {false, true}) {
    SCOPED_TRACE(test_mode);
    // Repeats what SetUp does, handle first and then engine, so the second pass gets a manager of
    // its own.
    Admanager2::instance.reset();
    restart_engine();
    Admanager2& ads = start_menu(test_mode);
    EXPECT_EQ(ads.AppID, "app-7");
    // Test mode overwrites the manager's own fields, which is why they can be compared with the
    // test units directly.
    EXPECT_EQ(ads.BannerAdID, test_mode ? wf::ads::kTestBannerUnit : "unit-banner");
    EXPECT_EQ(ads.InterstitialAdID, test_mode ? wf::ads::kTestInterstitialUnit : "unit-inter");
    EXPECT_EQ(ads.RewardVideoAdID, test_mode ? wf::ads::kTestRewardedVideoUnit : "unit-video");
    // What the network was asked for.
    EXPECT_EQ(ads.myBannerView->unit_id(), ads.BannerAdID);
    EXPECT_EQ(ads.myInterstitialAd->unit_id(), ads.InterstitialAdID);
    EXPECT_EQ(ads.myRewardVideo->unit_id(), ads.RewardVideoAdID);
  }
}

TEST_F(AdsManagerTest, InterstitialNotLoadedShowsNothingAndRequestsOneLoad) {
  Admanager2& ads = start_menu();
  ads.ShowInterstitialAd();  // the first load has not completed yet
  EXPECT_FALSE(ads.myInterstitialAd->on_screen());
  EXPECT_EQ(engine->find("/AdInterstitial"), nullptr);
  // One load from start-up plus one from the refused show request.
  EXPECT_EQ(counts(AdFormat::interstitial).loads, 2u);
  EXPECT_EQ(counts(AdFormat::interstitial).shows, 0u);
}

TEST_F(AdsManagerTest, InterstitialLoadedIsShownAndTheNextOneRequestedAtOnce) {
  Admanager2& ads = start_menu();
  seconds(0.5);
  ads.ShowInterstitialAd();
  EXPECT_TRUE(ads.myInterstitialAd->on_screen());
  EXPECT_EQ(counts(AdFormat::interstitial).shows, 1u);
  EXPECT_EQ(counts(AdFormat::interstitial).loads, 2u);
  EXPECT_TRUE(ads.myInterstitialAd->loading()) << "requested while the advert is on screen";
  // Long enough for the advert to leave the screen and for the load requested during it to
  // complete.
  seconds(2);
  EXPECT_FALSE(ads.myInterstitialAd->on_screen());
  EXPECT_TRUE(ads.myInterstitialAd->is_loaded());
}

TEST_F(AdsManagerTest, EveryShowRequestRetriesWhileTheNetworkDoesNotFill) {
  Admanager2& ads = start_menu(false, {.fill_probability = 0.0f, .latency_seconds = 0.5f});
  for (int i = 0; i < 3; ++i) {
    // A full second is longer than the 0.5 s latency, so the previous request has failed before
    // the next one is made.
    seconds(1);
    ads.ShowInterstitialAd();
    ads.ShowRewardedVideoAd();
  }
  seconds(1);
  // One start-up load and three retries; the extra second above lets the last retry be counted as
  // a no-fill too.
  EXPECT_EQ(counts(AdFormat::interstitial).loads, 4u);
  EXPECT_EQ(counts(AdFormat::interstitial).no_fills, 4u);
  EXPECT_EQ(counts(AdFormat::rewarded_video).no_fills, 4u);
  EXPECT_EQ(counts(AdFormat::interstitial).shows + counts(AdFormat::rewarded_video).shows, 0u);
  EXPECT_FALSE(ads.myBannerView->visible());
  EXPECT_EQ(total_coins(), 0);
}

TEST_F(AdsManagerTest, WatchButtonWithAVideoShowsItAndPaysOnlyWhenItEnds) {
  Admanager2& ads = start_menu();
  seconds(0.5);
  // Clicking the button also tests the onClick entry in the scene, which a direct call to
  // Watch_VideoAdBtn would pass over.
  object("/Canvas/WatchAdBtn").get_component<wf::ui::Button>()->click();
  EXPECT_TRUE(ads.myRewardVideo->on_screen());
  EXPECT_EQ(counts(AdFormat::rewarded_video).loads, 3u) << "two load requests follow the show";
  EXPECT_EQ(engine->system<wf::ui::TransientMessages>().on_screen(), nullptr);
  // 39 frames, which stops just short of the video's end.
  seconds(4.875);
  EXPECT_EQ(total_coins(), 0) << "nothing is paid on the press";
  EXPECT_EQ(coin_sounds(), 0);
  EXPECT_TRUE(object("/Canvas/WatchAdBtn").active_self());

  seconds(0.25);  // the video ends, then its reward is handed over
  const int paid = total_coins();
  EXPECT_GE(paid, 200);
  EXPECT_LE(paid, 499);
  // The coins key has not been set in this test, so the payment builds on the default: a reward of
  // 250 makes 750, while totalCoins holds just the 250.
  const int balance = 500 + paid;  // the shop's balance, from its default of 500
  EXPECT_EQ(engine->prefs().get_int("coins"), balance) << "the reward can be spent";
  EXPECT_EQ(coin_sounds(), 1);
  EXPECT_EQ(object("/Canvas/ShopText").get_component<wf::ui::Label>()->text,
            std::to_string(balance));
  // Saved at once: a game killed now keeps the reward.
  EXPECT_EQ(saved_int("totalCoins"), paid);
  EXPECT_EQ(saved_int("coins"), balance);
  EXPECT_FALSE(object("/Canvas/WatchAdBtn").active_self());
  EXPECT_FALSE(object("/Canvas/WatchAdBtnRay").active_self());
}

TEST_F(AdsManagerTest, RewardRaisedOnTheNetworksThreadIsPaidOnTheMainThread) {
  Admanager2& ads = start_menu();
  // Known starting values that differ, so the two totals cannot be mistaken for each other: a
  // reward of 200 gives 499 in totalCoins and 700 in coins.
  engine->prefs().set_int("totalCoins", 299);
  engine->prefs().set_int("coins", 500);
  // Atomic because the handler writes it on the network's thread while the test reads it on the
  // main one.
  std::atomic<bool> raised_off_main{false};
  const std::thread::id main_thread = std::this_thread::get_id();
  // The handler holds references to locals of this test, so the video has to end before the test
  // returns; the loop below sees to that.
  ads.myRewardVideo->add_completed_handler([&](const auto&, const auto&) {
    raised_off_main = std::this_thread::get_id() != main_thread;
  });
  seconds(0.5);
  ads.ShowRewardedVideoAd();

  // Frame by frame until the frame in which the video ends: the event has
  // been raised then, but the reward waits for the main thread's queue.
  while (ads.myRewardVideo->on_screen()) frames(1, kStep);
  EXPECT_TRUE(raised_off_main);
  EXPECT_EQ(total_coins(), 299);
  // This one frame runs the queued reward.
  frames(1, kStep);
  EXPECT_GE(total_coins(), 299 + 200);
  EXPECT_LE(total_coins(), 299 + 499);
  // Subtracting the starting 299 leaves the reward alone, so a total of 549 means a balance of
  // 750.
  EXPECT_EQ(engine->prefs().get_int("coins"), 500 + total_coins() - 299)
      << "the balance gains what the video count gains";
}

TEST_F(AdsManagerTest, RewardsAreIndependentDrawsFrom200To499) {
  // With certain fill and no latency, the single frame at the top of each round is enough to have
  // a video ready.
  Admanager2& ads = start_menu(false, {.fill_probability = 1.0f, .latency_seconds = 0.0f});
  std::set<int> rewards;
  int before = 0;
  for (int i = 0; i < 60; ++i) {
    frames(1, kStep);
    ads.ShowRewardedVideoAd();
    // 42 frames cover the video and the later frame in which its reward is paid.
    seconds(5.25);
    // totalCoins keeps growing, so each reward is the difference from the round before.
    const int reward = total_coins() - before;
    before = total_coins();
    ASSERT_GE(reward, 200);
    ASSERT_LE(reward, 499);
    rewards.insert(reward);
  }
  // If the 300 possible values are equally likely, 60 draws give about 54 different ones, so 40
  // leaves room for repeats yet fails for a constant or barely varying reward.
  EXPECT_GT(rewards.size(), 40u) << "each reward is a draw of its own";
}

TEST_F(AdsManagerTest, WatchButtonWithoutAVideoAsksAgainAndSaysSo) {
  Admanager2& ads = start_menu(false, {.fill_probability = 0.0f, .latency_seconds = 0.5f});
  seconds(1);
  ads.Watch_VideoAdBtn();
  EXPECT_FALSE(ads.myRewardVideo->on_screen());
  // The start-up load and one new request; a press that does show a video sends two.
  EXPECT_EQ(counts(AdFormat::rewarded_video).loads, 2u);
  wf::ui::TransientMessages& messages = engine->system<wf::ui::TransientMessages>();
  EXPECT_EQ(messages.text(), "Ad not loaded,Try Again!");
  EXPECT_FLOAT_EQ(wf::ui::canvas_rect(*messages.on_screen()->find_child("Panel")).min.y, 100)
      << "at the bottom";
  // 23 frames, one short of three seconds; the next single step is the 24th and takes the message
  // away.
  seconds(2.875);
  EXPECT_NE(messages.on_screen(), nullptr);
  seconds(0.125);
  EXPECT_EQ(messages.on_screen(), nullptr) << "for three seconds";
  EXPECT_EQ(total_coins(), 0);
}

TEST_F(AdsManagerTest, RewardAfterTheScenesObjectsAreGoneStillPays) {
  Admanager2& ads = start_menu();
  seconds(0.5);
  ads.ShowRewardedVideoAd();
  // Removed while the video plays, so the label, buttons and coin sound that the manager's fields
  // name are gone when the reward arrives. The manager sits on another object and stays.
  engine->destroy_now(object("/Canvas"));
  engine->destroy_now(object("/CoinSound"));
  seconds(5.25);
  EXPECT_GE(total_coins(), 200);

  // A later reward, from a video another screen shows, hides nothing again.
  ads.ShowRewardedVideoAd();
  seconds(5.25);
  // Two rewards of at least 200 each. The second video was loaded by the requests that followed
  // the first show.
  EXPECT_GE(total_coins(), 400);
}

TEST_F(AdsManagerTest, CountersStartAtZeroAndCountUp) {
  Admanager2& ads = start_menu();
  ads.Intercounting();
  // The fallback of -1 tells a stored 0 from a key that was never written. Three calls therefore
  // leave 2, not 3.
  EXPECT_EQ(engine->prefs().get_int("interCount", -1), 0) << "the first call stores 0";
  ads.Intercounting();
  ads.Intercounting();
  ads.Videocounting();
  EXPECT_EQ(engine->prefs().get_int("interCount", -1), 2);
  EXPECT_EQ(engine->prefs().get_int("videoCount", -1), 0);
}

TEST_F(AdsManagerTest, LinksOpenTheStorePageAndTheChannel) {
  Admanager2& ads = start_menu();
  // The store address is built from the RateUs_Btn field, while the channel address is used just
  // as the scene gives it.
  ads.Rate_Us();
  ads.Youtube_ChannelBtn();
  EXPECT_EQ(engine->system<wf::device::AddressOpener>().opened(),
            (std::vector<std::string>{"market://details?id=org.wildfight.game",
                                      "https://example.org/channel"}));
  EXPECT_EQ(log.count("Rate Us"), 1);
  EXPECT_EQ(log.count("Open Youtube"), 1);
}

TEST_F(AdsManagerTest, BannerButtonsHideShowAndDestroyIt) {
  Admanager2& ads = start_menu();
  seconds(0.5);
  ads.HideBannerView();
  EXPECT_FALSE(ads.myBannerView->visible());
  ads.ShowBanneAd();
  EXPECT_TRUE(ads.myBannerView->visible());
  ads.DestroyBannerAd();
  // The banner's scene object is gone, yet myBannerView can still be called, as the next lines do.
  EXPECT_EQ(engine->find("/AdBanner"), nullptr);
  ads.ShowBanneAd();
  EXPECT_FALSE(ads.myBannerView->visible()) << "no banner until one is loaded again";
}

TEST_F(AdsManagerTest, ASecondSceneWithAManagerLeavesOneManagerAndOneBanner) {
  Admanager2& first = start_menu();
  seconds(0.5);
  // load adds this scene beside the menu, so both managers exist until the second is removed.
  load("scenes/other.json", R"({"name": "Other", "objects": [{"name": "Ads2", "components": [
    {"type": "Admanager2", "fields": {"AppID": "other-app", "BannerAdID": "other-banner"}}]}]})");
  frames(1, kStep);
  seconds(1);
  EXPECT_EQ(Admanager2::instance.get(), &first);
  EXPECT_EQ(engine->find_components<Admanager2>().size(), 1u);
  const wf::ads::AdNetwork& network = engine->system<wf::ads::AdNetwork>();
  EXPECT_EQ(network.live_banners(), 1u);
  EXPECT_EQ(network.app_id(), "app-7");
  for (const AdFormat format :
       {AdFormat::banner, AdFormat::interstitial, AdFormat::rewarded_video}) {
    // Still the start-up loads of the first manager: the second asked for nothing before it went,
    // even with a second allowed for late requests.
    EXPECT_EQ(counts(format).loads, 1u) << to_string(format);
  }
}

}  // namespace
}  // namespace game
