// Level cards: locks from the unlocked-level count, stars from the store,
// and the card's texts.
#include <gtest/gtest.h>

#include <string>

#include "campaign/level.h"
#include "engine_fixture.h"

namespace game {
namespace {

// A card with its lock, labels and three stars (inactive until earned).
std::string card(int id, int time) {
  // The id goes into the card's object name and into every path its Level component looks up, so
  // two cards in one scene must not share an id. Name, reward and star count are the same for
  // every card; only id and time vary.
  const std::string n = std::to_string(id);
  // Each )" closes one raw literal so that a number can be spliced in, so the JSON itself must not
  // contain that pair of characters. Lock and stars start inactive, so a test that finds one
  // active knows the card switched it on.
  return R"({"name": "Card)" + n + R"(", "components": [{"type": "UiRect"}, {"type": "Button"},
    {"type": "Level", "fields": {"LeveLId": )" +
         n + R"(, "levelName": "Dunes", "levelReward": 750,
      "levelTime": )" +
         std::to_string(time) + R"(, "xLock": "/Card)" + n + R"(/Lock",
      "LevelText": "/Card)" +
         n + R"(/Id", "LevelNameText": "/Card)" + n + R"(/Name",
      "LevelRewardText": "/Card)" +
         n + R"(/Reward", "LevelTimeText": "/Card)" + n + R"(/Time",
      "Stars": ["/Card)" +
         n + R"(/S1", "/Card)" + n + R"(/S2", "/Card)" + n + R"(/S3"]}}],
    "children": [{"name": "Lock", "active": false},
      {"name": "Id", "components": [{"type": "UiRect"}, {"type": "Label"}]},
      {"name": "Name", "components": [{"type": "UiRect"}, {"type": "Label"}]},
      {"name": "Reward", "components": [{"type": "UiRect"}, {"type": "Label"}]},
      {"name": "Time", "components": [{"type": "UiRect"}, {"type": "Label"}]},
      {"name": "S1", "active": false}, {"name": "S2", "active": false}, {"name": "S3", "active": false}]})";
}

class LevelCards : public wf::test::EngineFixture {
 protected:
  // Starts the engine without loading a scene, which leaves a test room to fill the store before
  // show_cards() brings the cards in.
  void SetUp() override { start_engine(); }
  void show_cards() {
    // The times are picked for their texts: 60 is a whole minute, 95 has minutes and seconds, 600
    // needs two digits of minutes and 9 has no minutes at all.
    load("scenes/cards.json", R"({"objects": [)" + card(1, 60) + "," + card(2, 95) + "," +
                                  card(3, 600) + "," + card(4, 9) + "]}");
    frames(1);
  }
  // The result of find() is dereferenced unchecked here and in the helpers below, so the id or
  // path must exist in the loaded scene.
  const Level& level(int id) const {
    return *engine->find("/Card" + std::to_string(id))->get_component<Level>();
  }
  bool active(const std::string& path) const { return engine->find(path)->active_self(); }
  std::string text(const std::string& path) const {
    return engine->find(path)->get_component<wf::ui::Label>()->text;
  }
};

// The store is left empty, so this checks the defaults: level 1 counts as unlocked without any
// saved count. A locked card must show its lock and also refuse presses through its button.
TEST_F(LevelCards, FreshInstallOnlyTheFirstCardIsPlayableAndNoneHasStars) {
  show_cards();
  EXPECT_FALSE(level(1).Locked);
  EXPECT_FALSE(active("/Card1/Lock"));
  EXPECT_TRUE(engine->find("/Card1")->get_component<wf::ui::Button>()->interactable);
  for (int id = 2; id <= 4; ++id) {
    EXPECT_TRUE(level(id).Locked);
    EXPECT_TRUE(active("/Card" + std::to_string(id) + "/Lock"));
    EXPECT_FALSE(
        engine->find("/Card" + std::to_string(id))->get_component<wf::ui::Button>()->interactable);
  }
  // Stars light from S1 upwards, as the next test shows with two of three, so S1 being off is
  // enough to mean no stars.
  for (int id = 1; id <= 4; ++id) EXPECT_FALSE(active("/Card" + std::to_string(id) + "/S1"));
}

TEST_F(LevelCards, UnlockedLevelsAndStoredStarsShow) {
  // These are set before the cards load. A count of 3 unlocks ids 1 to 3 and leaves card 4 locked.
  engine->prefs().set_int("uLevels", 3);
  engine->prefs().set_int("levelStars2", 2);
  engine->prefs().set_int("levelStars3", 7);  // more than the card has: all three
  show_cards();
  for (int id = 1; id <= 3; ++id) EXPECT_FALSE(level(id).Locked) << id;
  EXPECT_TRUE(active("/Card4/Lock"));
  EXPECT_TRUE(active("/Card2/S1"));
  EXPECT_TRUE(active("/Card2/S2"));
  EXPECT_FALSE(active("/Card2/S3"));
  EXPECT_TRUE(active("/Card3/S3"));
}

TEST_F(LevelCards, TextsShowNumberNameRewardAndTime) {
  show_cards();
  EXPECT_EQ(text("/Card2/Id"), "2");
  EXPECT_EQ(text("/Card2/Name"), "Dunes");
  EXPECT_EQ(text("/Card2/Reward"), "750");
  EXPECT_EQ(text("/Card1/Time"), "01 : 00");
  EXPECT_EQ(text("/Card2/Time"), "01 : 35");
  EXPECT_EQ(text("/Card3/Time"), "10 : 00");
  EXPECT_EQ(text("/Card4/Time"), "00 : 09");
}

TEST(LevelTime, FormatsMinutesAndSeconds) {
  struct Case {
    int seconds;
    const char* text;
  };
  // Both parts are padded to two digits, so 95 gives 1 minute and 35 seconds, "01 : 35". Minutes
  // do not roll over into hours: 3600 is "60 : 00".
  for (const Case& c :
       {Case{0, "00 : 00"}, Case{9, "00 : 09"}, Case{60, "01 : 00"}, Case{95, "01 : 35"},
        Case{599, "09 : 59"}, Case{600, "10 : 00"}, Case{3599, "59 : 59"}, Case{3600, "60 : 00"}}) {
    EXPECT_EQ(format_level_time(c.seconds), c.text) << c.seconds;
  }
}

}  // namespace
}  // namespace game
