// The native banner's place holder: one per process, a later copy is
// switched off at once and removed.
#include "services/native_banner_ad.h"

#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "wf/ui/canvas.h"

namespace game {
namespace {

// Checks that the first place holder stays registered in a persistent scene while a later copy is
// deactivated during its own load and is gone after the next frame.
class NativeBannerAdTest : public wf::test::EngineFixture {
 protected:
  void SetUp() override {
    CustomNativeBannerAd::instance.reset();
    start_engine();
  }
  void TearDown() override { CustomNativeBannerAd::instance.reset(); }
};

TEST_F(NativeBannerAdTest, ALaterCopyIsSwitchedOffAtOnceAndRemoved) {
  load("scenes/a.json", R"({"name": "A", "objects": [{"name": "Native", "components": [
    {"type": "CustomNativeBannerAd"}]}]})");
  CustomNativeBannerAd* first = CustomNativeBannerAd::instance.get();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->object().scene()->persistent());

  load("scenes/b.json", R"({"name": "B", "objects": [{"name": "Native2", "components": [
    {"type": "CustomNativeBannerAd"}, {"type": "Label"}]}]})");
  // Looked up before any frame has run, so the load alone must have switched the copy off; a
  // delayed switch would let the label beside it wake first.
  const wf::Object* copy = engine->find("/Native2");
  ASSERT_NE(copy, nullptr);
  EXPECT_FALSE(copy->active_in_hierarchy());
  EXPECT_FALSE(copy->get_component<wf::ui::Label>()->active_and_enabled())
      << "nothing else on it wakes";
  EXPECT_EQ(CustomNativeBannerAd::instance.get(), first);
  first->Show();
  // Removal needs this frame. The copy pointer must not be used after it, so the check below
  // searches by path again.
  frames(1);
  EXPECT_EQ(engine->find("/Native2"), nullptr);
  EXPECT_EQ(engine->find_components<CustomNativeBannerAd>(true).size(), 1u);
}

}  // namespace
}  // namespace game
