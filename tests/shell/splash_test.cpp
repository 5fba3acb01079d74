// The splash: hidden bar during the wait, then a background load whose
// progress fills the bar (full once reading ends at 0.9).
#include "shell/splash.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_fixture.h"
#include "wf/ui/canvas.h"

namespace game {
namespace {

// Records the bar's value late in every frame it is shown, so that the
// frame whose end replaces the splash is seen too.
class BarWatcher : public wf::Component {
 public:
  WF_COMPONENT_TYPE(BarWatcher)
  static std::vector<float>& seen() {
    static std::vector<float> values;
    return values;
  }
  void on_after_update() override {
    seen().push_back(object().get_component<wf::ui::Slider>()->value);
  }
};
void BarWatcher::describe(wf::TypeBuilder<BarWatcher>&) {}
WF_REGISTER_COMPONENT(BarWatcher);

constexpr const char* kSplashScene = R"({"name": "Splash", "objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Bar", "id": "bar", "components": [{"type": "UiRect"}, {"type": "Slider"}, {"type": "BarWatcher"}]}]},
  {"name": "Splash", "components": [{"type": "Splash",
    "fields": {"waitTime": WAIT, "LoadingSceneNumber": 1, "sliderBar": "bar"}}]}]})";

class SplashTest : public wf::test::EngineFixture {
 protected:
  void start_splash(const char* wait) {
    BarWatcher::seen().clear();
    std::string scene = kSplashScene;
    scene.replace(scene.find("WAIT"), 4, wait);
    data.write("scenes/splash.json", scene);
    data.write("scenes/next.json", R"({"name": "Next", "objects": [{"name": "Marker"}]})");
    data.write_build_list({"scenes/splash.json", "scenes/next.json"});
    start_engine();
    ASSERT_TRUE(engine->load_build_list());
    ASSERT_TRUE(engine->load_scene_now(0));
  }
  wf::Object* bar() const { return engine->find("/Canvas/Bar"); }
};

TEST_F(SplashTest, BarStaysHiddenThroughTheWait) {
  start_splash("0.5");
  for (int i = 0; i < 29; ++i) {
    frames(1);
    ASSERT_FALSE(bar()->active_self()) << "frame " << i;
  }
  frames(2);
  EXPECT_TRUE(bar()->active_self());
}

TEST_F(SplashTest, WithNoWaitLoadingBeginsOnTheFirstFrameAndFillsTheBar) {
  start_splash("0");
  frames(1);  // start runs; the routine's zero wait ends in the next frame
  ASSERT_FALSE(bar()->active_self());
  frames(1);
  ASSERT_TRUE(bar()->active_self()) << "shown in the frame the load begins";
  for (int i = 0; i < 100 && engine->find("/Marker") == nullptr; ++i) frames(1);
  const std::vector<float>& values = BarWatcher::seen();
  ASSERT_NE(engine->find("/Marker"), nullptr) << "the next scene replaced the splash";
  EXPECT_EQ(engine->find("/Splash"), nullptr);
  ASSERT_GE(values.size(), 3u);
  // Each value is the load's progress over 0.9, so it climbs and ends full.
  for (std::size_t i = 1; i < values.size(); ++i) EXPECT_GE(values[i], values[i - 1]);
  EXPECT_FLOAT_EQ(values.back(), 1.0f);
  EXPECT_LT(values.front(), 0.5f);
  // Reading's last step before parsing is 8/9 of its 0.3 share of the load:
  // over 0.9, about 0.3 of the bar.
  float last_partial = 0;
  for (const float v : values) {
    if (v < 1.0f) last_partial = v;
  }
  EXPECT_NEAR(last_partial, wf::SceneLoad::kReadShare * 8 / 9 / wf::SceneLoad::kReady, 1e-4f);
}

}  // namespace
}  // namespace game
