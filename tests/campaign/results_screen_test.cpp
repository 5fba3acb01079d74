// The results screen after a won campaign fight: pay, experience, stars,
// unlocks, the rating prompt, and the way on.
#include "campaign/results_screen.h"

#include <gtest/gtest.h>

#include <limits>

#include "campaign/custom_main_menu.h"
#include "campaign/level.h"
#include "campaign_fixture.h"
#include "wf/core/prefs.h"
#include "wf/device/address_opener.h"

namespace game {
namespace {

using wf::fight::ScreenKind;

// Both limits are exclusive: more than 15 seconds left gives three stars, exactly 15 gives two,
// and exactly 10 gives one. A win with no time left still earns one star.
TEST(ResultStars, FromTheTimeLeft) {
  struct Case {
    float seconds;
    int stars;
  };
  for (const Case& c : {Case{60, 3}, Case{15.01f, 3}, Case{15.0f, 2}, Case{10.01f, 2},
                        Case{10.0f, 1}, Case{0, 1}}) {
    EXPECT_EQ(stars_for_time_left(c.seconds), c.stars) << c.seconds;
  }
}

class ResultsScreen : public test::CampaignFixture {
 protected:
  // Plays level `id` with fighter 0 and wins with `seconds_left` on the clock.
  void win_level(int id, float seconds_left) {
    // The helper walks the real screens from the main menu, waiting for each to show before it
    // acts on it. The ASSERT macros return from the function they stand in, so win_level must stay
    // void.
    screen<customMainMenu>().Campaign();
    ASSERT_TRUE(frames_until([&] { return showing(ScreenKind::stage_selection); }));
    auto& levels = *find("/StageSelection/Levels").get_component<LevelManager>();
    // The card is selected first, and next() then leads on to character selection.
    levels.SelectLevel(
        *find("/StageSelection/Levels/Card" + std::to_string(id)).get_component<Level>());
    levels.next();
    ASSERT_TRUE(frames_until([&] { return showing(ScreenKind::character_selection); }));
    screen<customCharacterSelection>().RequestFighterByIndex(0);
    // The clock is set only once the fight exists and the fade is over. EndFight follows with no
    // frame between, so the results are worked out from seconds_left.
    ASSERT_TRUE(
        frames_until([&] { return fight->current_fight() != nullptr && !fight->fading(); }));
    fight->SetFightClock(seconds_left);
    fight->EndFight(1);
    ASSERT_TRUE(frames_until([&] { return showing(ScreenKind::results); }));
  }
  // Counts the star objects that are active, which are the stars of this win and not the best ones
  // in the store.
  int stars_shown() {
    int shown = 0;
    for (int i = 1; i <= 3; ++i)
      shown += find("/Results/Star" + std::to_string(i)).active_self() ? 1 : 0;
    return shown;
  }
  std::string text(const std::string& path) {
    return find(path).get_component<wf::ui::Label>()->text;
  }
};

TEST_F(ResultsScreen, FirstWinPaysUnlocksAndSavesBeforeAnyButton) {
  win_level(1, 40);
  // A second store opened on the same file sees what was written to disk, not what the engine
  // holds in memory. It is read before any button is pressed, so leaving the game at this point
  // loses nothing.
  const wf::PrefStore on_disk(data.root() / "prefs.json");
  EXPECT_EQ(on_disk.get_int("coins", 0), 500 + 500);
  EXPECT_EQ(on_disk.get_int("xp0", 0), 50);
  EXPECT_EQ(on_disk.get_int("levelStars1", 0), 3);
  EXPECT_EQ(on_disk.get_int("uLevels", 0), 2);
  EXPECT_EQ(on_disk.get_int("played", 0), 1);
  EXPECT_EQ(text("/Results/Reward/Amount"), "500");
  EXPECT_EQ(text("/Results/Experience/Amount"), "50");
  EXPECT_EQ(stars_shown(), 3);
  EXPECT_TRUE(find("/Results/RateUs").active_self());
  EXPECT_EQ(log.count("Remaining time40"), 1);

  // Winning level 1 raised the unlocked count to 2, so back on the stage selection card 2 is open
  // while card 3 stays locked.
  screen<DefaultCongratulationsScreen>().Next();
  ASSERT_TRUE(frames_until([&] { return showing(ScreenKind::stage_selection); }));
  EXPECT_EQ(LevelManager::SelectedLevel, 1);
  EXPECT_FALSE(find("/StageSelection/Levels/Card2").get_component<Level>()->Locked);
  EXPECT_TRUE(find("/StageSelection/Levels/Card3").get_component<Level>()->Locked);
}

// The win adds 500 coins and 50 experience, which would pass the largest int by 400 and by 40.
// Both sums must stop there instead of wrapping to a negative balance.
TEST_F(ResultsScreen, CoinsAndExperienceStopAtTheLargestInt) {
  constexpr int kMost = std::numeric_limits<int>::max();
  engine->prefs().set_int("coins", kMost - 100);
  engine->prefs().set_int("xp0", kMost - 10);
  win_level(1, 40);
  const wf::PrefStore on_disk(data.root() / "prefs.json");
  EXPECT_EQ(on_disk.get_int("coins", 0), kMost);
  EXPECT_EQ(on_disk.get_int("xp0", 0), kMost);
}

// Twelve seconds left is worth two stars, which the screen shows while the store keeps its three.
// The reward is paid again on a replay: 1200 + 500 = 1700.
TEST_F(ResultsScreen, ALaterSlowerWinKeepsTheBestStarsButShowsItsOwn) {
  engine->prefs().set_int("levelStars1", 3);
  engine->prefs().set_int("uLevels", 4);
  engine->prefs().set_int("coins", 1200);
  win_level(1, 12);
  EXPECT_EQ(stars_shown(), 2);
  EXPECT_EQ(engine->prefs().get_int("levelStars1", 0), 3);
  EXPECT_EQ(engine->prefs().get_int("uLevels", 0), 4) << "never lowered";
  EXPECT_EQ(engine->prefs().get_int("coins", 0), 1700);
}

// Three stored refusals keep the prompt hidden. The two answers are then called directly, without
// the prompt, to check that a refusal still counts up from 3 to 4 and that a yes is stored and
// opens the store page.
TEST_F(ResultsScreen, RatingPromptUntilThreeNosOrOneYes) {
  engine->prefs().set_int("RateNo", 3);
  win_level(1, 30);
  EXPECT_FALSE(find("/Results/RateUs").active_self());
  auto& results = screen<DefaultCongratulationsScreen>();
  results.RateNo();
  EXPECT_EQ(engine->prefs().get_int("RateNo", 0), 4);
  results.RateYes();
  EXPECT_EQ(engine->prefs().get_int("RateYes", 0), 1);
  const auto& opened = engine->system<wf::device::AddressOpener>().opened();
  // Stops the test here if nothing was opened, because back() on an empty list is undefined.
  ASSERT_FALSE(opened.empty());
  EXPECT_EQ(opened.back(), "market://details?id=org.wildfight.game");
}

}  // namespace
}  // namespace game
