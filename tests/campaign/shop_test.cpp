// The fighter shop on the character-selection screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <string>
#include <variant>

#include "campaign/custom_main_menu.h"
#include "campaign/free_coins_offer.h"
#include "campaign_fixture.h"
#include "wf/core/prefs.h"

namespace game {
namespace {

using wf::fight::ScreenKind;

// Tests drive the shop through the same handlers its buttons use, then read back what the player
// sees (active flags and labels) and what the preferences hold.
class Shop : public test::CampaignFixture {
 protected:
  customCharacterSelection& open_shop() {
    screen<customMainMenu>().Training();
    // EXPECT rather than ASSERT, because ASSERT returns void and this function returns a
    // reference; a missed screen is reported but the test runs on.
    EXPECT_TRUE(frames_until([&] { return showing(ScreenKind::character_selection); }));
    frames(2);
    return screen<customCharacterSelection>();
  }
  bool shown(const std::string& name) { return find("/CharacterSelection/" + name).active_self(); }
  // `name` is relative to the shop screen. The label is dereferenced unchecked, so the path must
  // name an object that has one.
  std::string text(const std::string& name) {
    return find("/CharacterSelection/" + name).get_component<wf::ui::Label>()->text;
  }
};

TEST_F(Shop, FreshInstallOwnsTheFirstFighterAndPricesTheOthers) {
  customCharacterSelection& shop = open_shop();
  EXPECT_EQ(text("Coins/Amount"), "500");
  EXPECT_TRUE(shown("Controls/Select"));
  EXPECT_FALSE(shown("Controls/Buy"));
  // The fallback is 0, so this passes only if ownership of fighter 0 is really stored.
  EXPECT_EQ(engine->prefs().get_int("u0", 0), 1);
  shop.NextChr();
  EXPECT_EQ(shop.id, 1);
  EXPECT_FALSE(shown("Controls/Select"));
  EXPECT_TRUE(shown("Controls/Buy"));
  EXPECT_EQ(text("Controls/Price"), "$ 1000");
  frames(2);
  EXPECT_EQ(shop.hover_index(1), 1) << "the cursor moved with the shop";
}

// Coins that land while a screen is open (a video's reward) show at once.
TEST_F(Shop, TheMainMenuAndTheShopShowABalanceThatGrowsWhileTheyAreOpen) {
  // Takes a whole path, unlike text(), since the main menu lies outside /CharacterSelection.
  const auto amount = [&](const char* path) {
    return find(path).get_component<wf::ui::Label>()->text;
  };
  ASSERT_EQ(amount("/MainMenu/Coins/Amount"), "500");
  engine->prefs().add_int("coins", 500, 321);
  frames(1);
  EXPECT_EQ(amount("/MainMenu/Coins/Amount"), "821");
  open_shop();
  // The 500 is only the balance assumed when none is stored: passed again here, it is ignored and
  // 821 + 200 gives 1021.
  engine->prefs().add_int("coins", 500, 200);
  frames(1);
  EXPECT_EQ(text("Coins/Amount"), "1021");
}

// Fighter 1 costs 1000, so this is the boundary where the balance just suffices and ends at 0.
TEST_F(Shop, BuyingWithExactlyThePriceSucceedsAndIsSavedAtOnce) {
  engine->prefs().set_int("coins", 1000);
  customCharacterSelection& shop = open_shop();
  EXPECT_FALSE(FreeCoinsOffer::wanted()) << "not over the first run's fighter panel";
  ASSERT_TRUE(shown("FirstRun"));
  find("/CharacterSelection/FirstRun/Go").get_component<wf::ui::Button>()->click();
  EXPECT_TRUE(FreeCoinsOffer::wanted()) << "the free-coins offer in the shop";
  shop.NextChr();
  shop.Buy();
  EXPECT_TRUE(shown("Confirm"));
  EXPECT_FALSE(shown("Controls"));
  EXPECT_FALSE(FreeCoinsOffer::wanted()) << "but not over its dialogues";
  EXPECT_EQ(text("Confirm/Panel/Cost/Amount"), "1000");
  shop.YesConfirm();
  EXPECT_TRUE(shown("Unlocked"));
  // A second store reads the file itself, with no frame run since YesConfirm, so values held only
  // in the engine's memory cannot pass.
  const wf::PrefStore on_disk(data.root() / "prefs.json");
  EXPECT_EQ(on_disk.get_int("u1", 0), 1);
  // The fallback of -1 keeps a missing key from passing as a balance of 0.
  EXPECT_EQ(on_disk.get_int("coins", -1), 0);
  EXPECT_EQ(text("Coins/Amount"), "0");
  EXPECT_FALSE(FreeCoinsOffer::wanted());
  shop.Unlockedoks();
  EXPECT_TRUE(FreeCoinsOffer::wanted());
  EXPECT_TRUE(shown("Controls"));
  EXPECT_TRUE(shown("Controls/Select"));
  EXPECT_FALSE(shown("Controls/Buy"));
}

// One coin below the price: Buy must lead to the refusal and never to the confirmation.
TEST_F(Shop, TooFewCoinsChangeNothing) {
  engine->prefs().set_int("coins", 999);
  customCharacterSelection& shop = open_shop();
  shop.NextChr();
  shop.Buy();
  EXPECT_TRUE(shown("NoCash"));
  EXPECT_FALSE(shown("Confirm"));
  shop.NoCashOk();
  EXPECT_FALSE(shown("NoCash"));
  EXPECT_TRUE(shown("Controls/Buy"));
  EXPECT_EQ(engine->prefs().get_int("coins", 0), 999);
  // Asks for the key itself, so even a stored 0 would count as a change.
  EXPECT_FALSE(engine->prefs().has_key("u1"));
}

TEST_F(Shop, ArrowsStopAtTheEnds) {
  customCharacterSelection& shop = open_shop();
  frames(1, 0.02f);
  EXPECT_FALSE(shown("Controls/Previous"));
  EXPECT_TRUE(shown("Controls/Next"));
  // Ten presses overrun the six fighters, 0 to 5; the id must stay at 5 and not wrap round.
  for (int i = 0; i < 10; ++i) shop.NextChr();
  frames(1, 0.02f);
  EXPECT_EQ(shop.id, 5);
  EXPECT_FALSE(shown("Controls/Next"));
  EXPECT_TRUE(shown("Controls/Previous"));
}

TEST_F(Shop, TwoQuickAddCashPressesAddTwoThousand) {
  customCharacterSelection& shop = open_shop();
  shop.Add1000Coins();
  shop.Add1000Coins();
  EXPECT_EQ(engine->prefs().get_int("coins", 0), 2500);
  frames(1);
  EXPECT_TRUE(shown("Coins/Gain"));
  // The gain label sums presses that come close together: 500 + 1000 + 1000 is 2500, shown as one
  // +2000.
  EXPECT_EQ(text("Coins/Gain"), "+2000");
  frames(90);
  EXPECT_FALSE(shown("Coins/Gain"));
  EXPECT_EQ(text("Coins/Amount"), "2500");
}

// The first save of a purchase must already hold all of it: a kill after it
// would otherwise leave the fighter owned and unpaid.
TEST_F(Shop, APurchaseIsSavedWholeInOneSave) {
  engine->prefs().set_int("coins", 1000);
  customCharacterSelection& shop = open_shop();
  // From here every save fails, so the store reports the first one's state.
  std::filesystem::remove(data.root() / "prefs.json");
  // A directory with something in it cannot be replaced by a file. The real file has to go first,
  // or the directory could not be created, and the shop is already open so its own start is
  // unaffected.
  std::filesystem::create_directories(data.root() / "prefs.json" / "inside");
  wf::PrefEntries first_saved;
  engine->prefs().on_save_failure(
      [&](const std::string&) { first_saved = engine->prefs().entries(); });
  shop.NextChr();
  shop.Buy();
  shop.YesConfirm();
  // The callback refers to a local variable, so it is detached before that goes out of scope.
  engine->prefs().on_save_failure(nullptr);
  // at() throws when the key is absent, so a purchase that never reached a save fails here too.
  EXPECT_EQ(std::get<int>(first_saved.at("u1")), 1);
  EXPECT_EQ(std::get<int>(first_saved.at("coins")), 0);
}

// Adding 1000 to a balance 10 below the limit would overflow an int; the sum is held at the limit
// instead. The same goes for the lower end, where add_int also returns the clamped balance.
TEST_F(Shop, CoinsStopAtTheLargestInt) {
  constexpr int kMost = std::numeric_limits<int>::max();
  engine->prefs().set_int("coins", kMost - 10);
  customCharacterSelection& shop = open_shop();
  shop.Add1000Coins();
  EXPECT_EQ(engine->prefs().get_int("coins", 0), kMost);
  engine->prefs().set_int("coins", std::numeric_limits<int>::min() + 10);
  EXPECT_EQ(engine->prefs().add_int("coins", 500, -1000), std::numeric_limits<int>::min());
}

// The fighter is chosen twice, by a direct call and through the button, and player 1 must still be
// the very object at index 0.
TEST_F(Shop, SelectingAnOwnedFighterStartsTheNextStep) {
  customCharacterSelection& shop = open_shop();
  shop.Select();
  find("/CharacterSelection/Controls/Select").get_component<wf::ui::Button>()->click();
  EXPECT_EQ(fight->player1.get(), fight->fighters[0].get());
}

}  // namespace
}  // namespace game
