// Adaptive quality: the thresholds between the three levels, the timing of
// the decisions and of the window each one measures, paused frames, and the
// one copy per process.
#include "services/adapt_quality.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "shell/app_controller.h"

namespace game {
namespace {

constexpr const char* kController =
    R"({"name": "Controller", "components": [{"type": "AppController",
  "fields": {"LowIndex": 1, "MedIndex": 3, "HighIndex": 5}}]})";

std::string quality_scene(float interval, bool with_controller = true, const char* extra = "") {
  return std::string(R"({"name": "First", "objects": [)") +
         (with_controller ? kController : R"({"name": "X"})") +
         R"(, {"name": "Quality", "components": [{"type": "AdaptQuality", "fields": {"interval": )" +
         std::to_string(interval) + R"(, "MaxLowFPS": 20, "MaxMedFPS": 40, "FPSText": "fps"}}]},
         {"name": "Fps", "id": "fps", "components": [{"type": "Label"}]})" +
         extra + "]}";
}

class AdaptQualityTest : public wf::test::EngineFixture {
 protected:
  void SetUp() override {
    reset_statics();
    start_engine();
  }
  void TearDown() override { reset_statics(); }
  static void reset_statics() {
    AdaptQuality::instance.reset();
    AppController::Instance.reset();
  }
  AdaptQuality& start(float interval, bool with_controller = true) {
    load("scenes/first.json", quality_scene(interval, with_controller));
    return *AdaptQuality::instance->get_component<AdaptQuality>();
  }
  std::size_t decisions() const { return engine->quality().history().size(); }
  // Runs frames of `dt` until the next decision; the game time it came at.
  double until_decision(float dt) {
    const std::size_t before = decisions();
    for (int i = 0; i < 10000 && decisions() == before; ++i) frames(1, dt);
    EXPECT_GT(decisions(), before) << "no decision";
    return engine->time().since_start();
  }
  wf::QualityChange last() const { return engine->quality().history().back(); }
};

TEST_F(AdaptQualityTest, ThresholdsPickTheLevels) {
  struct Case {
    float fps;
    int level;
    bool expensive;
  };
  for (const Case& k :
       {Case{19.9f, 1, true}, Case{20, 3, false}, Case{39.9f, 3, false}, Case{40, 5, true}}) {
    SCOPED_TRACE(k.fps);
    reset_statics();
    restart_engine();
    const AdaptQuality& quality = start(5);
    until_decision(1.0f / k.fps);
    EXPECT_FLOAT_EQ(quality.average(), k.fps);
    EXPECT_EQ(last().level, k.level);
    EXPECT_EQ(last().apply_expensive_changes, k.expensive);
  }
}

TEST_F(AdaptQualityTest, DecisionsComeOneSecondAfterStartThenEveryInterval) {
  struct Case {
    float interval;
    std::vector<double> times;
  };
  // Frames of 1/8 s; the component starts in the first frame, at 0.125 s.
  for (const Case& k : {Case{3, {1.125, 4.125, 7.125}}, Case{1, {1.125, 2.125, 3.125}},
                        Case{0.25f, {1.125, 2.125}}, Case{90, {1.125, 61.125}}}) {
    SCOPED_TRACE(k.interval);
    reset_statics();
    restart_engine();
    start(k.interval);
    for (const double expected : k.times) EXPECT_DOUBLE_EQ(until_decision(0.125f), expected);
  }
}

TEST_F(AdaptQualityTest, OnlyTheSecondAfterTheResetCounts) {
  AdaptQuality& quality = start(3);
  EXPECT_NEAR(until_decision(0.1f), 1.1, 1e-5);  // 10 fps since the start
  EXPECT_EQ(last().level, 1);

  // Slow frames go on being measured after the decision, then are dropped.
  while (quality.samples() != 0) frames(1, 0.1f);
  EXPECT_NEAR(engine->time().since_start(), 3.1, 1e-5);
  frames(1, 0.02f);
  EXPECT_FLOAT_EQ(quality.average(), 1 / 0.02f) << "the first sample after a reset is the mean";
  until_decision(0.02f);
  EXPECT_NEAR(engine->time().since_start(), 4.1, 1e-5);
  EXPECT_EQ(last().level, 5) << "50 fps in the second after the reset";
}

TEST_F(AdaptQualityTest, PausedFramesAreSkipped) {
  AdaptQuality& quality = start(5);
  frames(5, 0.1f);
  engine->time().set_scale(0);  // a paused fight: frames of no game time
  frames(30, 0.1f);
  EXPECT_EQ(quality.samples(), 5);
  EXPECT_FLOAT_EQ(quality.average(), 10);
  engine->time().set_scale(1);
  until_decision(0.1f);
  EXPECT_EQ(last().level, 1) << "the 10 fps mean decides, not an infinite one";
}

TEST_F(AdaptQualityTest, WithoutAnAppControllerTheDecisionIsSkipped) {
  start(1, false);
  frames(17, 0.125f);  // past the decisions at 1.125 s and 2.125 s
  EXPECT_EQ(decisions(), 0u);
  EXPECT_EQ(
      log.count("AdaptQuality: no AppController is registered; the quality level stays as it is"),
      2);

  // A controller that turns up later is used from the next decision on.
  load("scenes/controller.json", std::string(R"({"name": "C", "objects": [)") + kController + "]}");
  until_decision(0.125f);
  EXPECT_EQ(last().level, 1) << "a mean of 8 fps";
}

TEST_F(AdaptQualityTest, ShowsAndLogsTheMean) {
  AdaptQuality& quality = start(5);
  quality.DebugFPS = true;
  frames(60, 1.0f / 60);
  // 1 / (1/60 in float) is just under 60: the label keeps the fraction, the
  // log line drops it.
  EXPECT_EQ(engine->find("/Fps")->get_component<wf::ui::Label>()->text,
            fmt::format("{} FPS", quality.average()));
  EXPECT_LT(quality.average(), 60.0f);
  EXPECT_GE(log.count("59 FPS"), 1);
  until_decision(1.0f / 60);
  EXPECT_EQ(log.count(fmt::format("Current Average Framerate is: {}", quality.average())), 1);
}

TEST_F(AdaptQualityTest, ASecondCopyIsRemovedAndTheFirstGoesOn) {
  AdaptQuality& first = start(1);
  until_decision(0.125f);
  load("scenes/second.json", R"({"name": "Second", "objects": [{"name": "Quality2", "components": [
    {"type": "AdaptQuality", "fields": {"interval": 1, "MaxLowFPS": 20, "MaxMedFPS": 40}}]}]})");
  frames(1, 0.125f);
  EXPECT_EQ(engine->find_components<AdaptQuality>().size(), 1u);
  EXPECT_EQ(AdaptQuality::instance.get(), &first.object());
  const std::size_t before = decisions();
  frames(16, 0.125f);
  EXPECT_EQ(decisions(), before + 2) << "one decision a second, from the first copy only";
}

}  // namespace
}  // namespace game
