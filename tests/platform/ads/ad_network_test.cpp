// The simulated network: loads complete after the latency and fill as
// configured, and the settings the host passes in are kept in range.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

#include "ads_fixture.h"
#include "wf/ads/interstitial_ad.h"

namespace wf::ads {
namespace {

using test::AdsFixture;

// Follows loads through two views that must agree: the flags on each advert and the totals in
// net->counts(). SetUp has already initialised the network, so a test only has to configure it
// where the defaults do not suit.
class AdNetworkTest : public AdsFixture {};

TEST_F(AdNetworkTest, LoadCompletesAfterTheLatency) {
  struct Case {
    float latency;
    double not_yet;  // seconds after the request: still loading
    double done;     // seconds after the request: loaded
  };
  // Each not_yet is the last frame before the load is due: for 0.5 s that is 0.375, three frames,
  // and the fourth completes it. With a latency of 0 no frame runs before the first checks, so
  // even then a load finishes in a frame and not inside load().
  for (const Case& k : {Case{0.5f, 0.375, 0.5}, Case{1.25f, 1.125, 1.25}, Case{0.0f, 0.0, 0.125}}) {
    SCOPED_TRACE(k.latency);
    net->configure({.fill_probability = 1.0f, .latency_seconds = k.latency});
    auto ad = net->create_interstitial("unit");
    ad->load(request());
    seconds(k.not_yet);
    EXPECT_FALSE(ad->is_loaded());
    EXPECT_TRUE(ad->loading());
    seconds(k.done - k.not_yet);
    EXPECT_TRUE(ad->is_loaded());
    EXPECT_FALSE(ad->loading());
  }
}

TEST_F(AdNetworkTest, ALoadUnderWayOrAReadyAdvertIsNotRequestedAgain) {
  auto ad = net->create_interstitial("unit");
  ad->load(request());
  seconds(0.25);
  ad->load(request());  // joins the first: ready 0.5 s after it, not after this one
  seconds(0.25);
  EXPECT_TRUE(ad->is_loaded());
  ad->load(request());
  // Long enough for another load to complete, so a third request that really went out would show
  // as a second fill.
  seconds(1);
  const FormatCounts& counts = net->counts(AdFormat::interstitial);
  // Calls to load() are all counted, including the two that start nothing; only the first leads to
  // a fill.
  EXPECT_EQ(counts.loads, 3u);
  EXPECT_EQ(counts.fills, 1u);
}

TEST_F(AdNetworkTest, FillProbabilityDecidesEachLoad) {
  struct Case {
    float fill;
    std::uint64_t min_fills;
    std::uint64_t max_fills;
  };
  // 200 loads each; the half case allows for the draws' spread.
  for (const Case& k : {Case{0.0f, 0, 0}, Case{1.0f, 200, 200}, Case{0.5f, 70, 130}}) {
    SCOPED_TRACE(k.fill);
    // A new engine starts the counts from zero for each case. The old network goes with the old
    // engine, so net has to be fetched and initialised again before use.
    restart_engine();
    net = &engine->system<wf::ads::AdNetwork>();
    net->initialize("app");
    net->configure({.fill_probability = k.fill, .latency_seconds = 0});
    // Holding the pointers keeps all 200 adverts alive until the frame that completes their loads.
    std::vector<std::shared_ptr<InterstitialAd>> ads;
    for (int i = 0; i < 200; ++i) {
      ads.push_back(net->create_interstitial("unit"));
      ads.back()->load(request());
    }
    frames(1);
    const FormatCounts& counts = net->counts(AdFormat::interstitial);
    EXPECT_EQ(counts.fills + counts.no_fills, 200u);
    EXPECT_GE(counts.fills, k.min_fills);
    // At 0.5 the expected number is 100 with a standard deviation of about 7, so 70 to 130 is more
    // than four deviations either way.
    EXPECT_LE(counts.fills, k.max_fills);
  }
}

TEST_F(AdNetworkTest, AFailedLoadLeavesNothingToShow) {
  net->configure({.fill_probability = 0.0f, .latency_seconds = 0.5f});
  auto ad = net->create_interstitial("unit");
  ad->load(request());
  seconds(1);
  EXPECT_FALSE(ad->is_loaded());
  EXPECT_FALSE(ad->loading());
  // Showing an advert that is not loaded is allowed: it logs one line, puts nothing on screen and
  // is not counted as a show.
  ad->show();
  EXPECT_FALSE(ad->on_screen());
  EXPECT_EQ(net->counts(AdFormat::interstitial).shows, 0u);
  EXPECT_EQ(log.count("ads: no interstitial for unit"), 1);
}

TEST_F(AdNetworkTest, SettingsOutOfRangeAreBroughtIntoIt) {
  constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
  constexpr float kInf = std::numeric_limits<float>::infinity();
  struct Case {
    NetworkSettings given;
    NetworkSettings kept;
    bool warned;
  };
  // Fill is clamped to 0..1 and NaN becomes 0; a negative or infinite latency ends up as 0.5. Only
  // a value that had to be changed is warned about.
  for (const Case& k :
       {Case{{0.25f, 2.0f}, {0.25f, 2.0f}, false}, Case{{1.5f, 0.5f}, {1.0f, 0.5f}, true},
        Case{{-1.0f, 0.5f}, {0.0f, 0.5f}, true}, Case{{kNan, 0.5f}, {0.0f, 0.5f}, true},
        Case{{1.0f, -3.0f}, {1.0f, 0.5f}, true}, Case{{1.0f, kInf}, {1.0f, 0.5f}, true}}) {
    SCOPED_TRACE(testing::Message() << k.given.fill_probability << " " << k.given.latency_seconds);
    // Cleared for each case, so the line count below belongs to this configure() alone.
    log.clear();
    net->configure(k.given);
    EXPECT_EQ(net->settings().fill_probability, k.kept.fill_probability);
    EXPECT_EQ(net->settings().latency_seconds, k.kept.latency_seconds);
    EXPECT_EQ(log.lines().size(), k.warned ? 1u : 0u);
  }
}

TEST_F(AdNetworkTest, InitialisesOnce) {
  EXPECT_TRUE(net->initialized());
  // A second call is ignored, and the identifier given in SetUp stays.
  net->initialize("another-app");
  EXPECT_EQ(net->app_id(), "wf-app-0001");
}

}  // namespace
}  // namespace wf::ads
