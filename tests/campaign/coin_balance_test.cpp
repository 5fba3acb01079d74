// Coins that arrive are signed on the balance with a short "+N", however
// they came and wherever the balance is shown next.
#include <gtest/gtest.h>

#include "campaign/custom_main_menu.h"
#include "campaign/level.h"
#include "campaign_fixture.h"
#include "shell/pref_keys.h"
#include "wf/ui/canvas.h"

namespace game {
namespace {

using wf::fight::ScreenKind;

// Follows a rise in the stored coin balance to the "+N" sign beside it, first for coins added
// while the main menu is open, then for a campaign win shown on the results screen. Both tests
// compare the sign with the balance in the prefs.
class CoinSign : public test::CampaignFixture {
 protected:
  const std::string& text(const std::string& path) const {
    return find(path).get_component<wf::ui::Label>()->text;
  }
  // Before anything is stored this gives the default balance, not 0. The add_int call below passes
  // the same default.
  int coins() const { return engine->prefs().get_int(keys::kCoins, keys::kDefaultCoins); }
};

TEST_F(CoinSign, CoinsAddedOnAScreenAreSignedThereForAMoment) {
  frames(2);
  EXPECT_FALSE(find("/MainMenu/Coins/Gain").active_self()) << "nothing came yet";
  engine->prefs().add_int(keys::kCoins, keys::kDefaultCoins, 250);  // a rewarded video
  frames(1);
  EXPECT_TRUE(find("/MainMenu/Coins/Gain").active_self());
  EXPECT_EQ(text("/MainMenu/Coins/Gain"), "+250");
  EXPECT_EQ(text("/MainMenu/Coins/Amount"), std::to_string(coins()));
  // Two seconds of frames, enough for the sign to go away again.
  frames(120);
  EXPECT_FALSE(find("/MainMenu/Coins/Gain").active_self());
}

TEST_F(CoinSign, AWinsRewardIsSignedOnTheResultsBalance) {
  frames(2);
  // The balance is taken before the fight, so the reward is a difference and the test holds
  // whatever the level pays.
  const int before = coins();
  screen<customMainMenu>().Campaign();
  ASSERT_TRUE(frames_until([&] { return showing(ScreenKind::stage_selection); }));
  auto& cards = *find("/StageSelection/Levels").get_component<LevelManager>();
  cards.SelectLevel(*find("/StageSelection/Levels/Card1").get_component<Level>());
  cards.next();
  ASSERT_TRUE(frames_until([&] { return showing(ScreenKind::character_selection); }));
  screen<customCharacterSelection>().RequestFighterByIndex(0);
  ASSERT_TRUE(frames_until([&] { return fight->current_fight() != nullptr && !fight->fading(); }));
  fight->EndFight(1);
  ASSERT_TRUE(frames_until([&] { return showing(ScreenKind::results); }));
  ASSERT_GT(coins(), before);
  EXPECT_TRUE(find("/Results/Coins/Gain").active_self());
  EXPECT_EQ(text("/Results/Coins/Gain"), "+" + std::to_string(coins() - before));
}

}  // namespace
}  // namespace game
