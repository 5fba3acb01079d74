// The campaign road on the game's own scene: main menu, level cards,
// character selection, the fight and the screen after it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "campaign/custom_game_over.h"
#include "campaign/custom_main_menu.h"
#include "campaign/custom_stage_selection.h"
#include "campaign/custom_versus_menu.h"
#include "campaign/free_coins_offer.h"
#include "campaign/level.h"
#include "campaign_fixture.h"
#include "wf/ads/ad_network.h"
#include "wf/ads/ad_request.h"
#include "wf/ads/interstitial_ad.h"
#include "wf/fight/fight_screen.h"
#include "wf/ui/canvas.h"

namespace game {
namespace {

using wf::fight::ScreenKind;

// Plays through the game's menus and fights on its real scene, calling the screens' own methods or
// tapping keys, and waits with frames_until for each next screen because changes take several
// frames. Choices travel between screens in the statics of customLevelSelection and LevelManager
// and in the fight object's players, stage and rounds, so the tests read those as well as what is
// shown. The mode, 1 for the campaign, 2 for versus and 0 for training, goes with the route: the
// campaign picks a level card before the fighter, the other two pick the fighter before the stage.
class CampaignRoad : public test::CampaignFixture {
 protected:
  // googletest's fatal assertions return from the function they stand in, which is why these
  // helpers are void.
  void to_level_cards() {
    screen<customMainMenu>().Campaign();
    ASSERT_TRUE(frames_until([&] { return showing(ScreenKind::stage_selection); }));
  }
  // Looks the card up afresh on each call. The pointer is dereferenced unchecked, so the stage
  // selection must be up.
  Level& card(int id) {
    return *find("/StageSelection/Levels/Card" + std::to_string(id)).get_component<Level>();
  }
  LevelManager& panel() { return *find("/StageSelection/Levels").get_component<LevelManager>(); }
  // One fighter request is enough here, because portrait 0 is the one shown at the start and
  // asking for the shown fighter chooses it.
  void to_fight_of_level(int id) {
    to_level_cards();
    panel().SelectLevel(card(id));
    panel().next();
    ASSERT_TRUE(frames_until([&] { return showing(ScreenKind::character_selection); }));
    screen<customCharacterSelection>().RequestFighterByIndex(0);
    ASSERT_TRUE(
        frames_until([&] { return fight->current_fight() != nullptr && !fight->fading(); }));
  }
  // The key's name goes into the failure message, to tell which of a test's many taps led nowhere.
  void tap_until_shown(wf::Key key, ScreenKind kind) {
    tap(key);
    ASSERT_TRUE(frames_until([&] { return showing(kind); })) << wf::key_name(key);
  }
};

TEST_F(CampaignRoad, MainMenuShowsTheCoinsOfAFreshStore) {
  EXPECT_EQ(find("/MainMenu/Coins/Amount").get_component<wf::ui::Label>()->text, "500");
  EXPECT_TRUE(find("/MainMenu/FirstRun").active_self())
      << "first-run highlight until a fight is played";
}

TEST_F(CampaignRoad, OnlyTheFirstCardIsPlayableAndSelectingItSetsUpTheFight) {
  to_level_cards();
  EXPECT_EQ(customLevelSelection::mode, 1);
  EXPECT_TRUE(find("/StageSelection/Levels").active_self());
  EXPECT_FALSE(find("/StageSelection/Picker").active_self());
  EXPECT_FALSE(card(1).Locked);
  for (int id = 2; id <= 10; ++id) EXPECT_TRUE(card(id).Locked) << id;
  EXPECT_FALSE(find("/StageSelection/Levels/Next").active_self());

  // The locked card 2 is tried first, so the outline checks also prove that no mark of it stays
  // behind.
  panel().SelectLevel(card(2));
  panel().SelectLevel(card(1));
  EXPECT_TRUE(card(1).object().get_component<wf::ui::Outline>()->enabled());
  EXPECT_FALSE(card(2).object().get_component<wf::ui::Outline>()->enabled());
  EXPECT_TRUE(find("/StageSelection/Levels/Next").active_self());
  // SelectedLevel counts from 0 while the cards count from 1.
  EXPECT_EQ(LevelManager::SelectedLevel, 0);
  // The card's values are copied to statics and to the fight, where the later screens can still
  // read them.
  EXPECT_EQ(LevelManager::Cid, card(1).CharacterId);
  EXPECT_EQ(fight->roundTime, static_cast<float>(card(1).levelTime));
  EXPECT_EQ(LevelManager::LevelReward, card(1).levelReward);
}

TEST_F(CampaignRoad, CharacterSelectionPreassignsTheOpponentAndRefusesLockedFighters) {
  to_level_cards();
  // The cards go with their screen: keep what the test needs of card 1.
  const int opponent = card(1).CharacterId;
  const int stage = card(1).StageId;
  panel().SelectLevel(card(1));
  panel().next();
  ASSERT_TRUE(frames_until([&] { return showing(ScreenKind::character_selection); }));
  EXPECT_EQ(fight->rounds, 1);
  // The card's ids are indexes into the fight's lists. Comparing pointers proves that it is the
  // very same entry, not one that looks alike.
  EXPECT_EQ(fight->selectedStage.get(), fight->stages[static_cast<std::size_t>(stage)].get());
  EXPECT_EQ(fight->player2.get(), fight->fighters[static_cast<std::size_t>(opponent)].get());
  EXPECT_FALSE(fight->player1);

  auto& selection = screen<customCharacterSelection>();
  // Emptied so that the counts below cover only this test's own requests.
  log.clear();
  selection.RequestFighterSelection(2, 1);  // fighter 2 is not owned
  EXPECT_FALSE(fight->player1);
  EXPECT_EQ(log.count("Locked"), 1);
  selection.RequestFighterSelection(-1, 1);

  EXPECT_EQ(log.count("Locked"), 1) << "no lock check for a deselection";

  selection.RequestFighterByIndex(3);  // another portrait: it shows that fighter
  EXPECT_FALSE(fight->player1);
  EXPECT_EQ(selection.hover_index(1), 3);
  // Portrait 3 is showing, so the first request for 0 only brings 0 back into view; the second
  // finds it shown and chooses it.
  selection.RequestFighterByIndex(0);
  EXPECT_FALSE(fight->player1) << "shown first";
  selection.RequestFighterByIndex(0);
  EXPECT_EQ(fight->player1.get(), fight->fighters[0].get()) << "then chosen";
}

TEST_F(CampaignRoad, AWinLeadsToTheResultsAndALossToGameOverWhoseRestartReplaysThePairing) {
  to_fight_of_level(1);
  // Plain pointers are enough to compare identity after the restart, as the fight's own lists hold
  // the fighters and stages.
  const auto* opponent = fight->player2.get();
  const auto* stage = fight->selectedStage.get();
  // The argument is the winner's number: 2 is a loss for the player, 1 a win.
  fight->EndFight(2);
  ASSERT_TRUE(frames_until([&] { return showing(ScreenKind::game_over); }));
  EXPECT_FALSE(fight->player1WonLastFight);

  screen<customGameOver>().Restart();
  // Restart goes straight to a new fight, so no fighter is requested again and player 1 must still
  // be set.
  ASSERT_TRUE(frames_until([&] { return fight->current_fight() != nullptr && !fight->fading(); }));
  EXPECT_EQ(fight->player1.get(), fight->fighters[0].get());
  EXPECT_EQ(fight->player2.get(), opponent);
  EXPECT_EQ(fight->selectedStage.get(), stage);

  fight->EndFight(1);
  ASSERT_TRUE(frames_until([&] { return showing(ScreenKind::results); }));
  EXPECT_TRUE(fight->player1WonLastFight);
}

TEST_F(CampaignRoad, VersusPlaysThreeRoundsAndEndsOnTheVersusScreen) {
  screen<customMainMenu>().Versus();
  ASSERT_TRUE(frames_until([&] { return showing(ScreenKind::versus_menu); }));
  EXPECT_EQ(customLevelSelection::mode, 2);
  EXPECT_EQ(fight->rounds, 3);
  EXPECT_EQ(fight->computer_profile(), wf::fight::computer_profile(fight->settings().difficulty))
      << "outside the campaign the Options difficulty";
  screen<customVersusMenu>().PlayerVersusComputerGame();
  ASSERT_TRUE(frames_until([&] { return showing(ScreenKind::character_selection); }));
  EXPECT_EQ(fight->player2.get(), fight->fighters[0].get())
      << "after a fresh start the opponent is fighter 0";
  screen<customCharacterSelection>().RequestFighterByIndex(0);
  ASSERT_TRUE(frames_until([&] { return showing(ScreenKind::stage_selection); }));
  // The campaign and the other modes share this screen: one shows the level cards, the others the
  // stage picker.
  EXPECT_FALSE(find("/StageSelection/Levels").active_self());
  EXPECT_TRUE(find("/StageSelection/Picker").active_self());
  screen<customStageSelection>().ConfirmStage();
  ASSERT_TRUE(frames_until([&] { return fight->current_fight() != nullptr && !fight->fading(); }));
  // The rounds set on the menu must also reach the settings of the running match.
  EXPECT_EQ(fight->match_settings().rounds, 3);
  fight->EndFight(1);
  ASSERT_TRUE(frames_until([&] { return showing(ScreenKind::versus_after_fight); }));
}

TEST_F(CampaignRoad, TrainingEndsOnTheMainMenu) {
  screen<customMainMenu>().Training();
  EXPECT_EQ(customLevelSelection::mode, 0);
  // A static keeps its value from screen to screen, so a level's reward must not be carried into
  // training.
  EXPECT_EQ(LevelManager::LevelReward, 0);
  ASSERT_TRUE(frames_until([&] { return showing(ScreenKind::character_selection); }));
  screen<customCharacterSelection>().RequestFighterByIndex(0);
  ASSERT_TRUE(frames_until([&] { return showing(ScreenKind::stage_selection); }));
  screen<customStageSelection>().ConfirmStage();
  ASSERT_TRUE(frames_until([&] { return fight->current_fight() != nullptr && !fight->fading(); }));
  fight->EndFight(1);
  ASSERT_TRUE(frames_until([&] { return showing(ScreenKind::main_menu); }));
}

TEST_F(CampaignRoad, ShopArrowsMoveTheCursorOncePerStep) {
  screen<customMainMenu>().Training();
  ASSERT_TRUE(frames_until([&] { return showing(ScreenKind::character_selection); }));
  auto& selection = screen<customCharacterSelection>();
  ASSERT_EQ(selection.hover_index(1), 0);
  // The arrow is a flag, not a counter: setting it twice before a step still moves the cursor
  // once, from 0 to 1. The step then clears it, or the cursor would run on.
  customCharacterSelection::b_right = true;
  customCharacterSelection::b_right = true;  // two presses before a step
  frames(3);
  EXPECT_EQ(selection.hover_index(1), 1);
  EXPECT_FALSE(customCharacterSelection::b_right);
  customCharacterSelection::b_left = true;
  frames(3);
  EXPECT_EQ(selection.hover_index(1), 0);
}

TEST_F(CampaignRoad, TheKeyboardAloneWinsLevelOneAndComesBackToTheCards) {
  using wf::Key;
  EXPECT_TRUE(FreeCoinsOffer::wanted()) << "the free-coins offer on the menus";
  tap_until_shown(Key::Enter, ScreenKind::stage_selection);  // Campaign is highlighted
  tap(Key::Enter);                                           // the first card
  EXPECT_TRUE(card(1).object().get_component<wf::ui::Outline>()->enabled());
  // Copied by value, because it is compared after the cards' screen has gone.
  const wf::fight::ComputerProfile level_computer = card(1).computer_profile();
  tap(Key::Right);  // the locked cards are out of reach: Next
  tap_until_shown(Key::Enter, ScreenKind::character_selection);
  tap(Key::Enter);  // Select, highlighted from the start
  ASSERT_TRUE(frames_until([&] { return showing(ScreenKind::fight); }));
  ASSERT_EQ(fight->player1.get(), fight->fighters[0].get());
  EXPECT_EQ(fight->computer_profile(), level_computer) << "the level's own computer";
  EXPECT_FALSE(FreeCoinsOffer::wanted()) << "no free-coins offer in a fight";

  // Walk in and keep jabbing.
  wf::Input& keys = engine->input();
  keys.key_event(Key::D, true);
  // At most 7200 frames, two minutes of game time; either end screen stops the loop early, so a
  // lost fight fails at once below.
  for (int frame = 0;
       frame < 60 * 120 && !showing(ScreenKind::results) && !showing(ScreenKind::game_over);
       ++frame) {
    // Key events have to go in between begin_frame and the engine's frame, so the loop drives both
    // itself.
    keys.begin_frame();
    // Down on frame 0 of every eight and up on frame 4, which makes 7.5 separate jabs a second
    // instead of one long press.
    if (frame % 8 == 0) keys.key_event(Key::J, true);
    if (frame % 8 == 4) keys.key_event(Key::J, false);
    engine->frame(1.0f / 60.0f);
  }
  // Both keys are let go before the menus are used, so that no held key mixes with the taps that
  // follow.
  keys.key_event(Key::D, false);
  keys.key_event(Key::J, false);
  ASSERT_TRUE(showing(ScreenKind::results))
      << "level 1 is won by walking in and jabbing; showing "
      << wf::fight::screen_kind_name(fight->current_screen_kind()) << " at frame "
      << engine->time().frame_count();
  // The default for an unset value is 1, so 2 proves that the win was stored.
  EXPECT_EQ(engine->prefs().get_int("uLevels", 1), 2);

  ASSERT_TRUE(find("/Results/RateUs").active_self()) << "the rating prompt of a fresh store";
  EXPECT_FALSE(FreeCoinsOffer::wanted()) << "nor over the rating prompt";
  // Escape must go to the prompt and not to the screen under it: the prompt closes, the refusal is
  // stored as RateNo, and the next Enter still finds the results.
  tap(Key::Escape);  // "Later" closes the prompt first
  EXPECT_FALSE(find("/Results/RateUs").active_self());
  EXPECT_EQ(engine->prefs().get_int("RateNo", 0), 1);
  EXPECT_TRUE(FreeCoinsOffer::wanted());
  tap_until_shown(Key::Enter, ScreenKind::stage_selection);  // Next
  EXPECT_FALSE(card(2).Locked);
  tap_until_shown(Key::Escape, ScreenKind::main_menu);  // Home
}

TEST_F(CampaignRoad, AnAdvertHoldsTheFightAndItsKeysUntilItCloses) {
  to_fight_of_level(1);
  // The reference stays valid because the test never ends this fight.
  const wf::fight::FightScreen& running = *fight->current_fight();
  // Waits until the match is really being fought; before that, a clock or a fighter standing still
  // would prove nothing.
  ASSERT_TRUE(
      frames_until([&] { return running.match()->phase() == wf::fight::MatchPhase::fighting; }));
  auto& network = engine->system<wf::ads::AdNetwork>();
  network.initialize("app");
  const auto advert = network.create_interstitial("unit");
  advert->load(wf::ads::AdRequest::Builder().build());
  ASSERT_TRUE(frames_until([&] { return advert->is_loaded(); }));

  advert->show();
  // Gives the hold one frame to take effect before the values to compare are read.
  frames(1);
  ASSERT_TRUE(engine->game_held());
  const float clock = running.match()->clock();
  const float player_x = running.match()->duel().fighter(0).x;
  const float opponent_x = running.match()->duel().fighter(1).x;
  // Pressed during the advert and not released until the end, so the same press must do nothing
  // now and walk the fighter once the advert closes.
  engine->input().key_event(wf::Key::D, true);
  frames(60);
  // Exact equality over 60 frames, a second of play: not one tick may slip through.
  EXPECT_EQ(running.match()->clock(), clock) << "the fight's clock stands still";
  EXPECT_EQ(running.match()->duel().fighter(0).x, player_x) << "the keys reach nothing";
  EXPECT_EQ(running.match()->duel().fighter(1).x, opponent_x) << "the computer waits too";
  EXPECT_TRUE(advert->on_screen()) << "the advert runs on real time";

  ASSERT_TRUE(frames_until([&] { return !advert->on_screen(); }));
  frames(1);
  EXPECT_FALSE(engine->game_held());
  frames(30);
  // The clock counts down, so going on means a smaller value.
  EXPECT_LT(running.match()->clock(), clock) << "the fight goes on where it was";
  EXPECT_NE(running.match()->duel().fighter(0).x, player_x) << "the held key walks again";
  engine->input().key_event(wf::Key::D, false);
}

TEST_F(CampaignRoad, AboutOneStageConfirmInFiveOffersTheRewardedVideo) {
  screen<customMainMenu>().Training();
  ASSERT_TRUE(frames_until([&] { return showing(ScreenKind::character_selection); }));
  screen<customCharacterSelection>().RequestFighterByIndex(0);
  ASSERT_TRUE(frames_until([&] { return showing(ScreenKind::stage_selection); }));
  auto& stages = screen<customStageSelection>();
  log.clear();
  constexpr int kConfirms = 2000;
  // No frame runs between the calls, so the same screen takes each confirm. Without an ads
  // manager, each try shows up only as a line in the log.
  for (int i = 0; i < kConfirms; ++i) stages.ConfirmStage();
  const int rewarded = log.count("no ads manager: rewarded video not shown");
  const int interstitial = log.count("no ads manager: interstitial not shown");
  // Each confirm tries one kind of advert, never both and never none.
  EXPECT_EQ(rewarded + interstitial, kConfirms);
  // Of 2000 confirms about 400 should offer the rewarded video, and 340 to 460 pass. The standard
  // deviation of the share is about 0.009, so the margin is more than three of them and chance
  // rarely breaks it.
  EXPECT_NEAR(static_cast<double>(rewarded) / kConfirms, 0.2, 0.03);
}

}  // namespace
}  // namespace game
