// Fighter ownership and experience, and the stats panel that shows them.
#include <gtest/gtest.h>

#include <limits>

#include "campaign/character_properties.h"
#include "campaign/player_stats_display.h"
#include "engine_fixture.h"

namespace game {
namespace {

// Checks how an experience total falls into a level band and how that reaches the player. The band
// tests call experience_band directly. The others load a small scene from kPanels and pass values
// along one path: stored prefs under "u<id>" and "xp<id>", read into a fighter by chkcars, then
// shown by the panel's updatestats. A pref set after the scene is up needs chkcars before the
// panel is updated.
TEST(ExperienceBands, LevelsAndBoundsFollowTheTable) {
  struct Case {
    int xp, level, lower, upper;
  };
  // Totals sit on both sides of the edges because a band holds its lower bound but not its upper:
  // 99 is still level 0, while 100 opens level 1. From 10000 on, the bands listed are 7500 wide.
  for (const Case& c :
       {Case{0, 0, 0, 100}, Case{99, 0, 0, 100}, Case{100, 1, 100, 500}, Case{499, 1, 100, 500},
        Case{500, 2, 500, 2500}, Case{2500, 3, 2500, 5000}, Case{9999, 4, 5000, 10000},
        Case{10000, 5, 10000, 17500}, Case{17499, 5, 10000, 17500}, Case{17500, 6, 17500, 25000},
        Case{25000, 7, 25000, 32500}}) {
    const ExperienceBand band = experience_band(c.xp);
    EXPECT_EQ(band.level, c.level) << c.xp;
    EXPECT_EQ(band.lower, c.lower) << c.xp;
    EXPECT_EQ(band.upper, c.upper) << c.xp;
  }
}

TEST(ExperienceBands, TheLargestTotalsStillFallInABand) {
  // If the 7500 steps run on, the last band starts at 2147477500 and its upper bound would be
  // 2147485000, past the int limit of 2147483647. The first total lies one band width below the
  // limit, the others at its edge.
  for (const int xp : {std::numeric_limits<int>::max() - 7500, std::numeric_limits<int>::max() - 1,
                       std::numeric_limits<int>::max()}) {
    const ExperienceBand band = experience_band(xp);
    EXPECT_LE(band.lower, xp);
    // The largest int cannot be below any upper bound, so a band that ends at the limit counts as
    // holding it.
    EXPECT_TRUE(xp < band.upper || band.upper == std::numeric_limits<int>::max()) << xp;
    // An upper bound that wrapped round to a negative number would fail here.
    EXPECT_LT(band.lower, band.upper) << xp;
    EXPECT_GT(band.level, 5) << xp;
  }
}

// The panel's fields name their objects by full path, so renaming a child means changing its path
// too. XpBar has no maxValue because the panel sets its range from the band, while the three stat
// sliders have a fixed range up to 100.
constexpr const char* kPanels = R"({"objects": [
  {"name": "Fighter0", "components": [{"type": "CharacterProperties", "fields": {"CharacterId": 0, "Price": 0}}]},
  {"name": "Fighter3", "components": [{"type": "CharacterProperties",
    "fields": {"CharacterId": 3, "Price": 1500, "health": 80, "stamina": 40, "power": 60}}]},
  {"name": "Panel", "components": [{"type": "PlayerStatsDisplay", "fields": {
    "xlock": "/Panel/Lock", "xpBox": "/Panel/Xp", "unknown": "/Panel/Unknown", "price": "/Panel/Price",
    "xpSlider": "/Panel/XpBar", "health": "/Panel/Health", "stamina": "/Panel/Stamina", "power": "/Panel/Power",
    "xpLevel": "/Panel/Level", "xpValue": "/Panel/Value"}}],
   "children": [{"name": "Lock"}, {"name": "Xp"}, {"name": "Unknown"},
     {"name": "Price", "components": [{"type": "UiRect"}, {"type": "Label"}]},
     {"name": "Level", "components": [{"type": "UiRect"}, {"type": "Label"}]},
     {"name": "Value", "components": [{"type": "UiRect"}, {"type": "Label"}]},
     {"name": "XpBar", "components": [{"type": "UiRect"}, {"type": "Slider"}]},
     {"name": "Health", "components": [{"type": "UiRect"}, {"type": "Slider", "fields": {"maxValue": 100}}]},
     {"name": "Stamina", "components": [{"type": "UiRect"}, {"type": "Slider", "fields": {"maxValue": 100}}]},
     {"name": "Power", "components": [{"type": "UiRect"}, {"type": "Slider", "fields": {"maxValue": 100}}]}]}]})";

class StatsPanel : public wf::test::EngineFixture {
 protected:
  void SetUp() override { start_engine(); }
  void show_scene() {
    load("scenes/panel.json", kPanels);
    frames(1);
  }
  // The id must be 0 or 3, the fighters that kPanels holds.
  CharacterProperties& fighter(int id) const {
    return *engine->find("/Fighter" + std::to_string(id))->get_component<CharacterProperties>();
  }
  PlayerStatsDisplay& panel() const {
    return *engine->find("/Panel")->get_component<PlayerStatsDisplay>();
  }
  bool active(const char* path) const { return engine->find(path)->active_self(); }
  std::string text(const char* path) const {
    return engine->find(path)->get_component<wf::ui::Label>()->text;
  }
};

// Nothing is stored yet, so the values come from defaults, and the ownership default depends on
// the fighter's id.
TEST_F(StatsPanel, FreshInstallOwnsOnlyTheFirstFighter) {
  show_scene();
  EXPECT_FALSE(fighter(0).Locked);
  EXPECT_EQ(fighter(0).xp, 0);
  EXPECT_TRUE(fighter(3).Locked);
}

TEST_F(StatsPanel, ChkcarsRereadsOwnershipAndExperience) {
  show_scene();
  engine->prefs().set_int("u3", 1);
  engine->prefs().set_int("xp3", 150);
  engine->prefs().set_int("u0", 0);
  fighter(3).chkcars();
  fighter(0).chkcars();
  EXPECT_FALSE(fighter(3).Locked);
  EXPECT_EQ(fighter(3).xp, 150);
  EXPECT_TRUE(fighter(0).Locked) << "a stored 0 overrides the first fighter's default";
}

TEST_F(StatsPanel, ShowsPriceLockStatsAndExperience) {
  show_scene();
  // Only the experience is stored, not "u3", so the fighter stays locked for the lock check below.
  engine->prefs().set_int("xp3", 150);
  fighter(3).chkcars();
  panel().updatestats(fighter(3));
  EXPECT_FALSE(active("/Panel/Unknown"));
  EXPECT_TRUE(active("/Panel/Lock")) << "fighter 3 is not owned";
  EXPECT_FALSE(active("/Panel/Xp"));
  EXPECT_EQ(text("/Panel/Price"), "1500");
  // 150 lies in the band 100 to 500, which is level 1. The text counts from the band's start: 150
  // - 100 = 50 out of 500 - 100 = 400.
  EXPECT_EQ(text("/Panel/Level"), "Lv 1");
  EXPECT_EQ(text("/Panel/Value"), "XP 50/400");
  const wf::ui::Slider& bar = *engine->find("/Panel/XpBar")->get_component<wf::ui::Slider>();
  // The bar takes the band's bounds and the whole total, not the 50 of 400 that the text shows.
  EXPECT_EQ(bar.minValue, 100);
  EXPECT_EQ(bar.maxValue, 500);
  EXPECT_EQ(bar.value, 150);
  EXPECT_EQ(engine->find("/Panel/Health")->get_component<wf::ui::Slider>()->value, 80);
  EXPECT_EQ(engine->find("/Panel/Stamina")->get_component<wf::ui::Slider>()->value, 40);
  EXPECT_EQ(engine->find("/Panel/Power")->get_component<wf::ui::Slider>()->value, 60);

  panel().player2 = true;
  panel().updatestats(fighter(3));
  EXPECT_FALSE(active("/Panel/Lock")) << "the opponent's panel never shows a lock";
  EXPECT_TRUE(active("/Panel/Xp"));
}

TEST_F(StatsPanel, ExperienceTexts) {
  show_scene();
  struct Case {
    int xp;
    const char* level;
    const char* value;
  };
  for (const Case& c : {Case{0, "Lv 0", "XP 0/100"}, Case{99, "Lv 0", "XP 99/100"},
                        Case{100, "Lv 1", "XP 0/400"}, Case{9999, "Lv 4", "XP 4999/5000"},
                        Case{10000, "Lv 5", "XP 0/7500"}, Case{17500, "Lv 6", "XP 0/7500"}}) {
    // Setting curXp directly leaves the fighters out of it. For 9999 in the band 5000 to 10000,
    // the text is 4999 of 5000.
    panel().curXp = c.xp;
    panel().UpdateXp();
    EXPECT_EQ(text("/Panel/Level"), c.level) << c.xp;
    EXPECT_EQ(text("/Panel/Value"), c.value) << c.xp;
  }
  // Negative experience keeps the last band's bounds at level 0.
  panel().curXp = -5;
  panel().UpdateXp();
  EXPECT_EQ(text("/Panel/Level"), "Lv 0");
  // The 17500 is left over from the loop's last case, so a case added after it would change this
  // expected value.
  EXPECT_EQ(panel().minXp, 17500);
}

}  // namespace
}  // namespace game
