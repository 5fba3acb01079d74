// The fight's camera holds both fighters, whole, inside the display's safe
// area on every screen shape, frozen or not, past the stage's ends if it
// must; otherwise it slides toward the point between them.
#include "wf/fight/fight_camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "engine_fixture.h"

namespace wf::fight {
namespace {

struct CameraCase {
  const char* name;
  vec2 pixels;
  Insets safe;  // left, right, top, bottom
  float stage;
  vec2 start;  // the fighters' span when the fight began
  vec2 now;    // ... and now
  bool frozen;
  std::optional<float> centre;  // where the view's centre must be, when it is decided
};

class FightCameraTest : public wf::test::EngineFixture {
 protected:
  void SetUp() override {
    start_engine();
    load("scenes/fight.json", R"({"objects": [{"name": "Fight", "components": [{"type": "Canvas"}],
      "children": [{"name": "Arena", "components": [
        {"type": "UiRect", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1],
          "sizeDelta": [0, 0], "fullScreen": true}}, {"type": "FightCamera"}]}]}]})");
  }
};

TEST_F(FightCameraTest, BothFightersStayInTheSafeAreaOnEveryShape) {
  constexpr vec2 kTablet{1600, 1200};  // 960 units across
  constexpr vec2 kPhone{2340, 1080};   // 1560 units across
  constexpr float kStage = 1800;
  // The farthest apart two fighters stand, each drawn up to 120 units past
  // its centre on the outer side.
  constexpr float kFar = 580 + 2 * 120;
  const CameraCase cases[] = {
      {"4:3, standing in the middle", kTablet, {}, kStage, {665, 1135}, {665, 1135}, false, 900},
      {"4:3, one walked away faster than the camera follows",
       kTablet,
       {},
       kStage,
       {665, 1135},
       {1135 - kFar, 1135},
       false,
       std::nullopt},
      {"4:3, backed into the left end: the view goes past it",
       kTablet,
       {},
       kStage,
       {665, 1135},
       {-170, 310},
       false,
       -170 - 16 + 480},
      {"4:3, into the right end",
       kTablet,
       {},
       kStage,
       {665, 1135},
       {1400, 1800 + 120},
       false,
       1800 + 120 + 16 - 480},
      {"4:3, frozen while both are in view: it stands still",
       kTablet,
       {},
       kStage,
       {665, 1135},
       {600, 1000},
       true,
       900},
      {"4:3, frozen, one walks out: it moves only as far as it must",
       kTablet,
       {},
       kStage,
       {665, 1135},
       {500 - kFar + 400, 500},
       true,
       500 - kFar + 400 - 16 + 480},
      {"19.5:9 with a notch on the left",
       kPhone,
       {110, 0, 0, 60},
       kStage,
       {665, 1135},
       {-170, 310},
       false,
       std::nullopt},
      {"19.5:9 with the notch on the right, frozen",
       kPhone,
       {0, 110, 0, 0},
       2200,
       {865, 1335},
       {1400, 2200 + 100},
       true,
       std::nullopt},
      {"wider than the view: centred on them",
       kTablet,
       {},
       kStage,
       {665, 1135},
       {100, 1300},
       false,
       700},
  };
  for (const CameraCase& c : cases) {
    SCOPED_TRACE(c.name);
    engine->display().size = c.pixels;
    engine->display().safe_area = c.safe;
    FightCamera& camera = *engine->find("/Fight/Arena")->get_component<FightCamera>();
    camera.cinematicFreeze = false;
    camera.reset(c.start.x, c.start.y, c.stage);
    camera.cinematicFreeze = c.frozen;
    camera.follow(c.now.x, c.now.y, c.stage, 1.0f / 60);

    const float scale = c.pixels.y / 720;
    const float view = c.pixels.x / scale;
    EXPECT_FLOAT_EQ(camera.viewWidth, view);
    if (c.centre) {
      EXPECT_NEAR(camera.centre(), *c.centre, 0.5f);
    }
    if (c.now.y - c.now.x + 2 * camera.edgeMargin > view) continue;
    const float left = camera.left_edge() + c.safe.left / scale + camera.edgeMargin;
    const float right = camera.left_edge() + view - c.safe.right / scale - camera.edgeMargin;
    EXPECT_GE(c.now.x, left - 1e-3f);
    EXPECT_LE(c.now.y, right + 1e-3f);
  }
}

}  // namespace
}  // namespace wf::fight
