// Choosing fighters: the selection step, the choosing player, the framework's
// own locks, the cursor on the grid, and where a complete choice leads.
#include <gtest/gtest.h>

#include "fight_fixture.h"
#include "wf/fight/character_selection_screen.h"

namespace wf::fight {
namespace {

class CharacterSelectionTest : public test::FightFixture {
 protected:
  // Brings a new fight scene to its selection screen. The mode is set before the screen is shown,
  // because the list of fighters on offer depends on it.
  CharacterSelectionScreen& open(GameMode mode) {
    FightManager& m = load_fight_scene();
    // Without a fade, the single frame after ShowCharacterSelection() is enough for the screen to
    // be current.
    m.fadeSeconds = 0;
    frames(1);
    m.gameMode = mode;
    m.ShowCharacterSelection(0);
    frames(1);
    auto* screen = dynamic_cast<CharacterSelectionScreen*>(m.current_screen());
    EXPECT_NE(screen, nullptr);
    return *screen;
  }
  // Looked up at each call, so that no reference is kept across restart_engine().
  FightManager& manager() { return *FightManager::instance(); }
  std::string name_of(int player) {
    const FighterInfo* f = manager().player_entry(player);
    return f != nullptr ? f->fighterName : "none";
  }
  // One tap is one move of the cursor, though the axis is held for two frames. The two frames with
  // the axis released let a second tap the same way count as a new move.
  void tap_axis(const char* axis, float value) {
    engine->input().set_axis_override(axis, value);
    frames(2);
    engine->input().clear_axis_override(axis);
    frames(2);
  }
};

TEST_F(CharacterSelectionTest, WhenShownItOffersTheModesListWithNobodyChosen) {
  CharacterSelectionScreen& screen = open(GameMode::versus);
  ASSERT_EQ(screen.selectable.size(), 4u);
  EXPECT_EQ(screen.fighterButtons.size(), 4u) << "built under the grid";
  EXPECT_EQ(name_of(1), "none");
  EXPECT_EQ(name_of(2), "none");
  EXPECT_EQ(screen.hover_index(1), 0);
  // The labels already name fighters while nobody is chosen: player 1 hovers index 0, which is
  // Red.
  EXPECT_EQ(engine->find("/CharacterSelection/Player1/Name")->get_component<ui::Label>()->text,
            "Red");
  EXPECT_EQ(engine->find("/CharacterSelection/Player2/Name")->get_component<ui::Label>()->text,
            "Blue");
  EXPECT_EQ(screen.choosing_player(), 1);
}

TEST_F(CharacterSelectionTest, TheSelectionStepHandsEachPlayerOneFighter) {
  struct Request {
    int index;
    int player;
  };
  struct Case {
    const char* name;
    std::vector<Request> requests;
    std::string player1;
    std::string player2;
  };
  // The list holds four fighters, so index 4 is the first one past it, and index 3 is the locked
  // one. In the second row Blue stays, although the request for index 2 comes later.
  const Case cases[] = {
      {"player 1 takes one", {{1, 1}}, "Blue", "none"},
      {"a second request for the same player changes nothing", {{1, 1}, {2, 1}}, "Blue", "none"},
      {"below 0 deselects", {{1, 1}, {-1, 1}}, "none", "none"},
      {"past the list does nothing", {{4, 1}, {99, 2}}, "none", "none"},
      {"the framework's own lock refuses", {{3, 1}}, "none", "none"},
      {"no player 3", {{0, 3}}, "none", "none"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CharacterSelectionScreen& screen = open(GameMode::versus);
    for (const Request& r : c.requests) screen.RequestFighterSelection(r.index, r.player);
    EXPECT_EQ(name_of(1), c.player1);
    EXPECT_EQ(name_of(2), c.player2);
    // No row gives both players a fighter, so the versus choice stays open throughout.
    EXPECT_FALSE(screen.selection_complete());
    // A new engine for the next row, so that no choice carries over.
    restart_engine();
  }
}

TEST_F(CharacterSelectionTest, InVersusPlayerOneAlsoPicksTheOpponentThenTheStageFollows) {
  CharacterSelectionScreen& screen = open(GameMode::versus);
  // This call names no player: it acts for whoever is choosing, first player 1 and then player 2.
  // RequestFighterSelection() takes the player as an argument.
  screen.RequestFighterByIndex(2);
  EXPECT_EQ(name_of(1), "Green");
  EXPECT_EQ(screen.choosing_player(), 2);
  EXPECT_EQ(screen.hover_index(1), 2);
  screen.RequestFighterByIndex(0);
  EXPECT_EQ(name_of(2), "Red");
  EXPECT_TRUE(screen.selection_complete());
  // Index -1 would deselect while the choice is open, as in the cases above.
  screen.RequestFighterSelection(-1, 1);
  EXPECT_EQ(name_of(1), "Green") << "a finished choice stands";

  frames(47);  // 0.8 s less a frame
  EXPECT_EQ(manager().current_screen_kind(), ScreenKind::character_selection);
  // At 60 frames a second 0.8 s is 48 frames; 47 + 2 = 49 is just past it.
  frames(2);
  EXPECT_EQ(manager().current_screen_kind(), ScreenKind::stage_selection);
}

TEST_F(CharacterSelectionTest, InStoryModeOnlyPlayerOneChoosesAndTheFightFollows) {
  CharacterSelectionScreen& screen = open(GameMode::story);
  screen.RequestFighterByIndex(1);
  EXPECT_TRUE(screen.selection_complete());
  // No frame runs in between: unlike in versus mode, the last choice leads on at once and the
  // stage is set without a selection screen.
  EXPECT_EQ(manager().current_screen_kind(), ScreenKind::battle_loading);
  EXPECT_EQ(name_of(2), "Red") << "the first story opponent that is not player 1";
  // An ASSERT, since the next line reads through the pointer.
  ASSERT_TRUE(manager().selectedStage);
  EXPECT_EQ(manager().selectedStage->stageName, "Dojo");
}

TEST_F(CharacterSelectionTest, SelectingPlaysTheSelectSoundAndTheFightersOwn) {
  CharacterSelectionScreen& screen = open(GameMode::versus);
  // Forgets what was requested while the screen opened, leaving only the sounds of the selection.
  engine->system<wf::fight::SoundChannels>().clear_record();
  screen.RequestFighterSelection(1, 1);
  std::vector<std::string> played;
  for (const AudioRequest& r : engine->system<wf::fight::SoundChannels>().record())
    played.push_back(r.clip);
  // The order counts: the menu's sound comes first, then the chosen fighter's.
  EXPECT_EQ(played, (std::vector<std::string>{"sounds/menu_confirm", "sounds/roar2"}));
}

// With four in a row, one step left of 0 wraps to 3 and four steps right come back to 0; without
// wrapping they stop at 0 and 3. A single row leaves a vertical move nowhere to go, so it stays at
// 0.
TEST_F(CharacterSelectionTest, TheCursorFollowsTheAxesAndWrapsAsSet) {
  struct Case {
    bool wrap;
    std::vector<std::pair<const char*, float>> moves;
    int expected;
  };
  // The grid has the four fighters in one row.
  const Case cases[] = {
      {true, {{"Horizontal", 1}}, 1},
      {true, {{"Horizontal", -1}}, 3},
      {false, {{"Horizontal", -1}}, 0},
      {true, {{"Horizontal", 1}, {"Horizontal", 1}, {"Horizontal", 1}, {"Horizontal", 1}}, 0},
      {false, {{"Horizontal", 1}, {"Horizontal", 1}, {"Horizontal", 1}, {"Horizontal", 1}}, 3},
      {true, {{"Vertical", 1}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.moves.size() << " moves, ending on " << c.expected);
    CharacterSelectionScreen& screen = open(GameMode::versus);
    screen.wrapAround = c.wrap;
    for (const auto& [axis, value] : c.moves) tap_axis(axis, value);
    EXPECT_EQ(screen.hover_index(1), c.expected);
    // The cursor sits on the hovered button.
    Object* cursor = engine->find("/CharacterSelection/Grid/Fighter" + std::to_string(c.expected) +
                                  "/Player1Cursor");
    EXPECT_NE(cursor, nullptr);
    restart_engine();
  }
}

TEST_F(CharacterSelectionTest, TheConfirmKeySelectsTheHoveredFighterForTheChoosingPlayer) {
  CharacterSelectionScreen& screen = open(GameMode::versus);
  tap_axis("Horizontal", 1);
  // The press is fed in after begin_frame() and before the engine steps, so it belongs to the
  // frame that is to handle it.
  engine->input().begin_frame();
  engine->input().key_event(Key::Enter, true);
  engine->frame(1.0f / 60);
  EXPECT_EQ(name_of(1), "Blue");
  EXPECT_EQ(screen.choosing_player(), 2);
}

TEST_F(CharacterSelectionTest, AFighterWonInStoryModeIsUnlocked) {
  FightManager& m = load_fight_scene();
  const FighterInfo* gold = m.fighters[3].get();
  EXPECT_TRUE(m.fighter_locked(GameMode::versus, gold));
  m.gameMode = GameMode::story;
  // The locked fighter is player 2's, so it is the beaten opponent that gets unlocked, and for
  // both modes.
  m.AssignFighter(1, m.fighters[0].get());
  m.AssignFighter(2, gold);
  m.fight_finished({1, 20, {}});
  EXPECT_FALSE(m.fighter_locked(GameMode::versus, gold));
  EXPECT_FALSE(m.fighter_locked(GameMode::story, gold));
  // A second store reads the file again, which shows that the unlock was written out and not only
  // kept in memory. The stored "3" is the fighter's index in `fighters`.
  const PrefStore reread(data.root() / "prefs.json");
  EXPECT_EQ(reread.get_string(kStoryUnlocksKey, ""), "3");
  EXPECT_EQ(reread.get_string(kVersusUnlocksKey, ""), "3");
  EXPECT_EQ(m.storyProgress, 1);
}

}  // namespace
}  // namespace wf::fight
