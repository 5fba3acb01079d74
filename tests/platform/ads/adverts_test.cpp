// The advert objects on screen: the interstitial's two seconds and close
// button, the rewarded video's countdown and its completion event from
// another thread, and the banner strip.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "ads_fixture.h"
#include "wf/ads/banner_view.h"
#include "wf/ads/interstitial_ad.h"
#include "wf/ads/rewarded_video_ad.h"
#include "wf/ui/canvas.h"
#include "wf/ui/canvas_order.h"

namespace wf::ads {
namespace {

using test::AdsFixture;

// Takes each kind of advert from request to screen and away again. Apart from the test of a banner
// that does not fill, the tests keep the network's default settings and count on a load being
// filled 0.5 s after its request. The overlays are ordinary engine objects, so they are checked by
// path, by canvas order and by rectangle.
class AdvertsTest : public AdsFixture {};

TEST_F(AdvertsTest, InterstitialCoversTheScreenForTwoSeconds) {
  auto ad = net->create_interstitial("unit-i");
  ad->load(request());
  seconds(0.5);
  ad->show();
  ASSERT_TRUE(ad->on_screen());
  EXPECT_FALSE(ad->is_loaded()) << "showing uses the advert up";
  const ui::Canvas* canvas = ad->overlay()->get_component<ui::Canvas>();
  ASSERT_NE(canvas, nullptr);
  // The list runs back to front, so its last entry is the canvas drawn on top.
  EXPECT_EQ(ui::canvases_back_to_front(*engine).back(), canvas) << "drawn over every other canvas";
  const ui::Rect shade = ui::canvas_rect(*ad->overlay()->find_child("Shade"));
  EXPECT_EQ(shade.min, vec2(0, 0));
  EXPECT_EQ(shade.max, vec2(1280, 720));

  // The next advert loads while this one is up, but cannot be shown over it.
  ad->load(request());
  // Fifteen frames of 0.125 s, one short of the two seconds. The second load was due after 0.5 s,
  // yet the advert does not report itself loaded while it is on screen.
  seconds(1.875);
  EXPECT_TRUE(ad->on_screen());
  EXPECT_FALSE(ad->is_loaded());
  // The sixteenth frame reaches 2 s: the overlay goes, and the advert loaded meanwhile becomes
  // available.
  seconds(0.125);
  EXPECT_FALSE(ad->on_screen());
  EXPECT_EQ(engine->find("/AdInterstitial"), nullptr);
  EXPECT_TRUE(ad->is_loaded());
  EXPECT_EQ(net->counts(AdFormat::interstitial).shows, 1u);
}

TEST_F(AdvertsTest, InterstitialCloseButtonEndsItEarly) {
  auto ad = net->create_interstitial("unit-i");
  ad->load(request());
  seconds(0.5);
  ad->show();
  seconds(0.25);
  Object* close = ad->overlay()->find_child("Close");
  ASSERT_NE(close, nullptr);
  close->get_component<ui::Button>()->click();
  EXPECT_FALSE(ad->on_screen());
  // The advert is off screen as soon as the button is clicked; a frame is run before its object is
  // expected to be gone from the scene.
  frames(1);
  EXPECT_EQ(engine->find("/AdInterstitial"), nullptr);
}

TEST_F(AdvertsTest, AdvertsCountUnscaledTimeSoAPausedGameStillSeesThemEnd) {
  // Game time stands still from here on, so both the loading latency and the two seconds on screen
  // must be counted in unscaled time.
  engine->time().set_scale(0);
  auto ad = net->create_interstitial("unit-i");
  ad->load(request());
  seconds(0.5);
  ASSERT_TRUE(ad->is_loaded());
  ad->show();
  seconds(2);
  EXPECT_FALSE(ad->on_screen());
}

TEST_F(AdvertsTest, AdvertsStayAcrossSceneLoads) {
  data.write("scenes/a.json", R"({"name": "A", "objects": [{"name": "Thing"}]})");
  data.write_build_list({"scenes/a.json"});
  ASSERT_TRUE(engine->load_build_list());
  auto ad = net->create_interstitial("unit-i");
  ad->load(request());
  seconds(0.5);
  ad->show();
  ASSERT_TRUE(engine->load_scene_now(0));
  EXPECT_TRUE(ad->on_screen());
  // The overlay lives in the persistent scene, which is why replacing the loaded scene does not
  // destroy it.
  EXPECT_TRUE(ad->overlay()->scene()->persistent());
}

TEST_F(AdvertsTest, RewardedVideoCountsDownThenRaisesCompletionOnAnotherThread) {
  const std::thread::id main_thread = std::this_thread::get_id();
  std::atomic<int> raised{0};
  // Starts true and is only ever cleared, so it proves something only together with the check that
  // the handler ran.
  std::atomic<bool> raised_elsewhere{true};
  std::string unit;  // written on the raising thread, read after the frame
  auto video = net->rewarded_video();
  EXPECT_EQ(video, net->rewarded_video()) << "one shared object";
  const auto id =
      video->add_completed_handler([&](const RewardedVideoAd& sender, const AdEventArgs& args) {
        if (std::this_thread::get_id() == main_thread) raised_elsewhere = false;
        EXPECT_EQ(&sender, video.get());
        unit = args.unit_id;
        ++raised;
      });

  video->load(request(), "unit-r");
  seconds(0.5);
  ASSERT_TRUE(video->is_loaded());
  video->show();
  EXPECT_EQ(video->countdown(), "Reward in 5");
  // The remaining time is rounded up: after 1 s there are 4 s left, and after 4.875 s the last
  // 0.125 s still reads as 1.
  seconds(1);
  EXPECT_EQ(video->countdown(), "Reward in 4");
  seconds(3.875);
  EXPECT_EQ(video->countdown(), "Reward in 1");
  EXPECT_EQ(raised, 0) << "nothing is paid before the end";
  // 1 + 3.875 + 0.125 makes the full 5 s. The frame waits for the raising thread, so the handler's
  // plain string can be read below without a lock.
  seconds(0.125);
  EXPECT_FALSE(video->on_screen());
  EXPECT_EQ(raised, 1) << "raised, and waited for, within the frame the video ended";
  EXPECT_TRUE(raised_elsewhere);
  EXPECT_EQ(unit, "unit-r");
  seconds(5);
  EXPECT_EQ(raised, 1) << "once per video watched";

  video->remove_completed_handler(id);
  // Showing used the video up, so it has to be loaded again before it can be shown a second time.
  video->load(request(), "unit-r");
  seconds(0.5);
  video->show();
  seconds(5);
  EXPECT_EQ(raised, 1) << "a removed handler is not called";
}

TEST_F(AdvertsTest, BannerStripAtTheTopOnceLoadedTogglesAndGoes) {
  auto banner = net->create_banner("unit-b", kStandardBanner, AdPosition::top);
  banner->load(request());
  // There is no overlay until the load has been filled.
  EXPECT_EQ(banner->overlay(), nullptr);
  seconds(0.5);
  ASSERT_TRUE(banner->visible());
  const ui::Rect strip = ui::canvas_rect(*banner->overlay()->find_child("Strip"));
  // The standard banner is 320 by 50 on a 1280 by 720 screen: centred it spans x 480 to 800, and
  // since y grows upwards the top strip spans 670 to 720.
  EXPECT_EQ(strip.min, vec2(640 - 160, 720 - 50));
  EXPECT_EQ(strip.max, vec2(640 + 160, 720));

  banner->hide();
  EXPECT_FALSE(banner->visible());
  // Hiding only deactivates the overlay, so show() can bring it back without another load.
  EXPECT_FALSE(banner->overlay()->active_in_hierarchy());
  banner->show();
  EXPECT_TRUE(banner->visible());
  EXPECT_EQ(net->live_banners(), 1u);

  banner->destroy();
  EXPECT_FALSE(banner->visible());
  EXPECT_EQ(engine->find("/AdBanner"), nullptr);
  // Both calls are accepted after destroy() but have no effect; the second that follows is longer
  // than the latency, so a late fill would be seen.
  banner->show();
  banner->load(request());
  seconds(1);
  EXPECT_EQ(engine->find("/AdBanner"), nullptr) << "a destroyed banner stays gone";
  EXPECT_EQ(net->live_banners(), 0u);
}

TEST_F(AdvertsTest, BannerHiddenBeforeItLoadsAppearsOnlyWhenShown) {
  auto banner = net->create_banner("unit-b", kStandardBanner, AdPosition::top);
  // Hiding is remembered across the load: the overlay is built when the load fills, but stays
  // inactive until show().
  banner->hide();
  banner->load(request());
  seconds(0.5);
  ASSERT_NE(banner->overlay(), nullptr);
  EXPECT_FALSE(banner->visible());
  banner->show();
  EXPECT_TRUE(banner->visible());
}

TEST_F(AdvertsTest, BannerThatDoesNotFillDrawsNothing) {
  net->configure({.fill_probability = 0.0f, .latency_seconds = 0.5f});
  auto banner = net->create_banner("unit-b", kStandardBanner, AdPosition::top);
  banner->load(request());
  // Asking for it to be shown does not help without a fill: no overlay object is created at all.
  banner->show();
  seconds(1);
  EXPECT_FALSE(banner->visible());
  EXPECT_EQ(engine->find("/AdBanner"), nullptr);
}

}  // namespace
}  // namespace wf::ads
