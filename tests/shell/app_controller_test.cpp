// The settings controller: one registered copy per process, settings read
// with their defaults and saved at once, and the quality choice applied with
// the registered controller's indices.
#include "shell/app_controller.h"

#include <gtest/gtest.h>

#include <string>

#include "engine_fixture.h"
#include "wf/core/prefs.h"

namespace game {
namespace {

// Scene text built here gives a controller its default coins and high quality index; the tests
// reach it through the static Instance, then check the preference store and the quality history.
// Instance and DC outlive an engine, so SetUp clears both before starting one, or a leftover from
// an earlier test could be taken for the first copy.
std::string controller_scene(int default_coins, int high_index = 5) {
  return R"({"name": "S", "objects": [{"name": "Controller", "components": [{"type": "AppController",
    "fields": {"DefaultCoins": )" +
         std::to_string(default_coins) + R"(, "HighIndex": )" + std::to_string(high_index) +
         R"(, "RateUsAndroid": "rate", "MoreGamesAndroid": "more"}}]}]})";
}

class AppControllerTest : public wf::test::EngineFixture {
 protected:
  void SetUp() override {
    AppController::Instance.reset();
    AppController::DC = 0;
    start_engine();
  }
  void TearDown() override { AppController::Instance.reset(); }
};

TEST_F(AppControllerTest, FirstCopyRegistersAndSurvivesLoads) {
  load("scenes/a.json", controller_scene(500));
  AppController* first = AppController::Instance.get();
  ASSERT_NE(first, nullptr);
  // Two statics or members differ only in case: Instance leads to the component, instance to the
  // object that carries it.
  EXPECT_EQ(first->instance.get(), &first->object());
  EXPECT_EQ(first->RateUs, "rate");
  EXPECT_EQ(first->MoreGames, "more");

  // A later scene brings a second copy: it goes at the end of the frame,
  // the first stays registered, and DC holds the newcomer's coins.
  load("scenes/b.json", controller_scene(800));
  frames(1);
  EXPECT_EQ(AppController::Instance.get(), first);
  EXPECT_EQ(engine->find_components<AppController>().size(), 1u);
  EXPECT_EQ(AppController::DC, 800);

  // Unlike the loads above, this goes through the build list and brings in yet another copy, which
  // must also give way to the first.
  data.write_build_list({"scenes/b.json"});
  ASSERT_TRUE(engine->load_build_list());
  ASSERT_TRUE(engine->load_scene_now(0));
  frames(1);
  EXPECT_EQ(AppController::Instance.get(), first)
      << "the registered controller is kept across loads";
  EXPECT_EQ(engine->find_components<AppController>().size(), 1u);
}

TEST_F(AppControllerTest, FreshInstallReadsTheDefaults) {
  EXPECT_EQ(AppController::DC, 0) << "no controller yet: an absent Coins reads 0";
  load("scenes/a.json", controller_scene(500));
  AppController& c = *AppController::Instance;
  // No Coins key is stored yet, so the value comes from the scene's DefaultCoins.
  EXPECT_EQ(c.Coins(), 500);
  EXPECT_EQ(c.coins, 500);
  EXPECT_EQ(c.Quality(), 3);
  EXPECT_EQ(c.SelectedLevel(), 1);
  EXPECT_EQ(c.UnlockedLevels(), 1);
  EXPECT_EQ(c.SelectedVehicle(), 1);
  EXPECT_EQ(c.HighScore(), 0);
  EXPECT_EQ(c.MasterVol(), 0);
  EXPECT_EQ(c.MusicVol(), 0);
  EXPECT_EQ(c.SfxVol(), 0);
}

TEST_F(AppControllerTest, SettersWriteOnlyTheirOwnKeyAndSaveAtOnce) {
  load("scenes/a.json", controller_scene(500));
  AppController& c = *AppController::Instance;
  c.SetUnlockedLevels(4);
  c.SetSfxVol(7);
  EXPECT_EQ(c.UnlockedLevels(), 4);
  EXPECT_EQ(c.SelectedLevel(), 1);
  EXPECT_EQ(c.SfxVol(), 7);
  EXPECT_EQ(c.MusicVol(), 0);

  // Saved already: a store opened on the same file sees both.
  const wf::PrefStore reread(data.root() / "prefs.json");
  EXPECT_EQ(reread.get_int("UnlockedLevels", 0), 4);
  EXPECT_EQ(reread.get_int("SfxVol", 0), 7);
  // Reading SelectedLevel above returned its default of 1 without storing it, so the key must
  // still be absent.
  EXPECT_FALSE(reread.has_key("SelectedLevel"));
}

TEST_F(AppControllerTest, LoadQualityUsesTheRegisteredIndices) {
  load("scenes/a.json", controller_scene(500, 5));
  AppController& registered = *AppController::Instance;
  // With HighIndex 5 from the scene, the three levels become 0, 2 and 5, so a mixed-up index
  // cannot pass by chance.
  registered.LowIndex = 0;
  registered.MedIndex = 2;
  struct Case {
    int stored;
    int level;
    bool costly;
  };
  // Stored 1 and 2 pick the low and medium index; 3 and the out-of-range 0 and 7 all end at the
  // high one. Only medium skips the costly changes.
  for (const Case& k : {Case{1, 0, true}, Case{2, 2, false}, Case{3, 5, true}, Case{0, 5, true},
                        Case{7, 5, true}}) {
    registered.SetQuality(k.stored);
    registered.LoadQuality();
    EXPECT_EQ(registered.quality, k.stored);
    ASSERT_FALSE(engine->quality().history().empty());
    EXPECT_EQ(engine->quality().history().back().level, k.level) << "stored " << k.stored;
    EXPECT_EQ(engine->quality().history().back().apply_expensive_changes, k.costly)
        << "stored " << k.stored;
  }
}

TEST_F(AppControllerTest, LoadQualityWithoutARegisteredControllerChangesNothing) {
  // Never attached to an object or registered, and SetUp left Instance empty, so there are no
  // indices to apply.
  AppController loose;
  const auto before = engine->quality().history().size();
  loose.LoadQuality();
  EXPECT_EQ(engine->quality().history().size(), before);
  EXPECT_EQ(log.count("LoadQuality called with no registered AppController"), 1);
}

}  // namespace
}  // namespace game
