// The fight display's freeze button.
#include "utilities/freeephy.h"

#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "wf/fight/fight_camera.h"

namespace game {
namespace {

// Calls freezphy() on a button object and watches the cinematicFreeze flag of a FightCamera that
// sits on another object. The first call sets the flag, the second clears it, and both log the
// camera's object name. In a scene without a camera the call must leave the log empty.
class FreezeButton : public wf::test::EngineFixture {
 protected:
  void SetUp() override { start_engine(); }
};

TEST_F(FreezeButton, TwoPressesLeaveTheFreezeAsItWasAndNameTheCamera) {
  load("scenes/fight.json",
       R"({"objects": [{"name": "Arena", "components": [{"type": "FightCamera"}]},
    {"name": "Button", "components": [{"type": "freeephy"}]}]})");
  auto& button = *engine->find("/Button")->get_component<freeephy>();
  const auto& camera = *engine->find("/Arena")->get_component<wf::fight::FightCamera>();
  button.freezphy();
  EXPECT_TRUE(camera.cinematicFreeze);
  button.freezphy();
  EXPECT_FALSE(camera.cinematicFreeze);
  EXPECT_EQ(log.count("Arena"), 2);
}

TEST_F(FreezeButton, WithoutAFightCameraNothingHappens) {
  load("scenes/menu.json",
       R"({"objects": [{"name": "Button", "components": [{"type": "freeephy"}]}]})");
  // Removes lines from loading, so the emptiness check is about the call alone.
  log.clear();
  engine->find("/Button")->get_component<freeephy>()->freezphy();
  EXPECT_TRUE(log.lines().empty());
}

}  // namespace
}  // namespace game
