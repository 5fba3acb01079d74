// The rage button follows the meter; onenable shows it on every enable.
#include "campaign/rage_button.h"

#include <gtest/gtest.h>

#include "engine_fixture.h"

namespace game {
namespace {

// ACTIVE is a placeholder that show() must replace before the text is valid JSON. The meter starts
// empty, so the first physics step hides a button that was found.
constexpr const char* kFightDisplay = R"({"objects": [
  {"name": "Rage", "tag": "Rage", "active": ACTIVE},
  {"name": "Meter", "components": [{"type": "UiRect"}, {"type": "Image", "fields": {"kind": "filled", "fillAmount": 0}}]},
  {"name": "Controls", "components": [{"type": "tovik", "fields": {"img": "/Meter"}}]}]})";

class RageButton : public wf::test::EngineFixture {
 protected:
  void show(bool button_active) {
    start_engine();
    std::string scene = kFightDisplay;
    // The search is case-sensitive, so it passes over the "active" key and lands on the
    // placeholder, whose six characters are replaced.
    scene.replace(scene.find("ACTIVE"), 6, button_active ? "true" : "false");
    load("scenes/fight.json", scene);
  }
  void set_meter(float fill) {
    engine->find("/Meter")->get_component<wf::ui::Image>()->fillAmount = fill;
  }
  bool shown() const { return engine->find("/Rage")->active_self(); }
  static constexpr float kStep = 0.02f;  // one physics step per frame
};

// The special move needs a full gauge, so the button shows only then.
TEST_F(RageButton, ShownOnlyWithAFullGauge) {
  show(true);
  frames(1, kStep);
  for (const auto& [fill, expected] : {std::pair{0.95f, false}, std::pair{0.999f, false},
                                       std::pair{1.0f, true}, std::pair{0.2f, false}}) {
    set_meter(fill);
    frames(1, kStep);
    EXPECT_EQ(shown(), expected) << fill;
  }
}

TEST_F(RageButton, ButtonInactiveAtStartIsFoundOnceActive) {
  show(false);
  frames(2, kStep);
  set_meter(1.0f);
  frames(1, kStep);
  EXPECT_FALSE(shown()) << "an inactive button is not found";
  // The test activates the button by hand so it can be found. The half-full meter then hides it in
  // the next step, and that hiding is the proof that it was found.
  engine->find("/Rage")->set_active(true);
  set_meter(0.5f);
  frames(1, kStep);
  EXPECT_FALSE(shown()) << "found and hidden at once";
  set_meter(1.0f);
  frames(1, kStep);
  EXPECT_TRUE(shown()) << "the held reference outlives the hiding";
}

TEST_F(RageButton, OnEnableShowsTheButtonEveryTime) {
  show(true);
  wf::Object& holder = engine->create_object("Holder");
  auto& shower = holder.add_component<onenable>();
  frames(2, kStep);  // tovik starts, then its first physics step hides the button
  EXPECT_FALSE(shown()) << "the empty meter hid it";
  // Switching off and on makes a fresh enable. No frame runs before the check, so the empty meter
  // has no chance to hide the button again.
  shower.set_enabled(false);
  shower.set_enabled(true);
  EXPECT_TRUE(shown());
}

}  // namespace
}  // namespace game
