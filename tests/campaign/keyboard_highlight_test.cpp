// Every screen of the campaign scene from the keyboard alone: a highlight
// sits on one button from the start, an arrow moves it, Enter clicks it,
// and an open dialogue takes it.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "campaign/custom_main_menu.h"
#include "campaign/level.h"
#include "campaign_fixture.h"
#include "shell/pref_keys.h"
#include "wf/fight/game_mode.h"
#include "wf/fight/options_screen.h"
#include "wf/ui/canvas.h"
#include "wf/ui/focus_navigator.h"

namespace game {
namespace {

using wf::Key;
using wf::fight::ScreenKind;

// Drives the campaign's screens with key presses and checks which object is highlighted and what
// Enter does to it. The helpers walk the menus to a given screen, and highlighted() turns the
// current highlight into an object name that the tests compare. The large table test rebuilds the
// engine for each row, while the other tests follow one screen in more detail: the rating prompt,
// the first-run panel and the options.
class KeyboardHighlight : public test::CampaignFixture {
 protected:
  // The screen the keys go to: the pause menu over a fight, else the current one.
  wf::fight::Screen& keyed_screen() const {
    wf::fight::Screen* pause = fight->pause_screen();
    return pause != nullptr ? *pause : *fight->current_screen();
  }
  // The name of the highlighted object: a focus navigator's under the
  // screen when one is at work, else the screen's highlighted selectable.
  std::string highlighted() const {
    wf::fight::Screen& screen = keyed_screen();
    // The first active navigator decides, even when it has nothing focused: the answer is then
    // "(none)", not the screen's own highlight.
    for (auto* navigator : screen.object().get_components_in_children<wf::ui::FocusNavigator>()) {
      if (!navigator->active_and_enabled()) continue;
      const wf::ui::Button* button = navigator->focused();
      return button != nullptr ? button->object().name() : "(none)";
    }
    const int index = screen.highlighted();
    if (index < 0) return "(none)";
    const wf::Object* target = screen.selectables[static_cast<std::size_t>(index)].get();
    // "(gone)" keeps a highlight on a missing object apart from no highlight at all, so a failed
    // check tells which it was.
    return target != nullptr ? target->name() : "(gone)";
  }
  void to(ScreenKind kind) {
    ASSERT_TRUE(frames_until([&] { return showing(kind); }));
  }
  void to_fight() {
    screen<customMainMenu>().Training();
    to(ScreenKind::character_selection);
    screen<customCharacterSelection>().RequestFighterByIndex(0);
    to(ScreenKind::stage_selection);
    // Sets the first stage directly instead of going through the picker's buttons, so a fault in
    // the picker's highlight does not stop the pause menu row.
    fight->AssignStage(fight->stages[0].get());
    fight->ShowBattleLoading();
    ASSERT_TRUE(
        frames_until([&] { return fight->current_fight() != nullptr && !fight->fading(); }));
  }
  // In a campaign the level card comes first and the fighter second, and the fight follows with no
  // stage picker. Training asks for the fighter first and then the stage.
  void to_campaign_fight() {
    screen<customMainMenu>().Campaign();
    to(ScreenKind::stage_selection);
    auto& cards = *find("/StageSelection/Levels").get_component<LevelManager>();
    cards.SelectLevel(*find("/StageSelection/Levels/Card1").get_component<Level>());
    cards.next();
    to(ScreenKind::character_selection);
    screen<customCharacterSelection>().RequestFighterByIndex(0);
    ASSERT_TRUE(
        frames_until([&] { return fight->current_fight() != nullptr && !fight->fading(); }));
  }
  // With this stored, character selection opens on the shop instead of the first-run panel. It has
  // to be set before the screen is entered, as the shop row does.
  void played_before() { engine->prefs().set_int(keys::kPlayed, 1); }
};

TEST_F(KeyboardHighlight, EveryScreenHasAHighlightTheArrowsMoveAndEnterClicks) {
  struct Row {
    const char* screen;
    std::function<void()> reach;
    const char* first;
    Key arrow;
    const char* moved;
    std::function<bool()> clicked;  // what Enter on the moved highlight did
  };
  // Several rows end on the main menu, so they share this check.
  const auto back_home = [this] { return showing(ScreenKind::main_menu); };
  // Each row gives the way to a screen, the first highlight, one arrow, where that leads, and the
  // effect of Enter. The lambdas capture the fixture and look up the engine and screens when
  // called, so they still work after the engine is replaced.
  const Row rows[] = {
      {"main menu", [] {}, "Campaign", Key::Down, "Versus",
       [this] { return showing(ScreenKind::versus_menu); }},
      {"options",
       [this] {
         screen<customMainMenu>().OpenOptions();
         to(ScreenKind::options);
       },
       "MusicToggle", Key::Up, "Back", back_home},
      {"versus menu",
       [this] {
         screen<customMainMenu>().Versus();
         to(ScreenKind::versus_menu);
       },
       "PlayerVersusComputer", Key::Down, "Back", back_home},
      {"level cards",
       [this] {
         screen<customMainMenu>().Campaign();
         to(ScreenKind::stage_selection);
       },
       "Card1", Key::Left, "Home", back_home},
      {"stage picker",
       [this] {
         screen<customMainMenu>().Training();
         to(ScreenKind::character_selection);
         screen<customCharacterSelection>().RequestFighterByIndex(0);
         to(ScreenKind::stage_selection);
       },
       "Confirm", Key::Down, "Back", back_home},
      {"first-run panel",
       [this] {
         // Nothing is stored as played, so the first-run panel opens. Its highlight is the same
         // before and after the arrow, which shows that Up cannot leave "Go" for the shop behind.
         screen<customMainMenu>().Training();
         to(ScreenKind::character_selection);
       },
       "Go", Key::Up, "Go", [this] { return fight->player1 != nullptr; }},
      {"shop",
       [this] {
         played_before();
         screen<customMainMenu>().Training();
         to(ScreenKind::character_selection);
       },
       "Select", Key::Right, "Fighter3",
       [this] { return screen<customCharacterSelection>().hover_index(1) == 3; }},
      {"fight's pause menu",
       [this] {
         to_fight();
         fight->ShowPause();
         frames(2);
       },
       "Resume", Key::Down, "Quit", back_home},
      {"results",
       [this] {
         to_campaign_fight();
         fight->EndFight(1);
         to(ScreenKind::results);
         // The rating prompt would take the highlight from the results buttons, so it is put away
         // first.
         find("/Results/RateUs").set_active(false);
       },
       "Next", Key::Down, "Restart",
       [this] { return fight->current_screen_kind() != ScreenKind::results; }},
      {"game over",
       [this] {
         to_campaign_fight();
         fight->EndFight(2);
         to(ScreenKind::game_over);
       },
       "Restart", Key::Down, "Home", back_home},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.screen);
    // Each row on a fresh store.
    engine.reset();
    // The old engine is let go before its prefs file is removed, and SetUp then starts a new one
    // without it. Otherwise coins or a played mark from one row could change what the next one
    // opens on.
    std::filesystem::remove(data.root() / "prefs.json");
    SetUp();
    row.reach();
    // Two frames let the screen settle before its highlight is read.
    frames(2);
    EXPECT_EQ(highlighted(), row.first) << "highlighted from the start";
    tap(row.arrow);
    EXPECT_EQ(highlighted(), row.moved) << wf::key_name(row.arrow);
    tap(Key::Enter);
    // Enter may start a fade, so the result gets up to 120 frames to appear.
    EXPECT_TRUE(frames_until(row.clicked, 120)) << "Enter clicks " << row.moved;
  }
}

TEST_F(KeyboardHighlight, AKeyPressedAndLetGoWithinOneFrameIsOnePress) {
  ASSERT_EQ(highlighted(), "Campaign");
  const auto tap_within_a_frame = [this](Key key) {
    // Both events arrive before the frame runs, so the key is already up when the frame looks at
    // it. Code that only asked whether the key is down would miss the press.
    engine->input().begin_frame();
    engine->input().key_event(key, true);
    engine->input().key_event(key, false);
    engine->frame(1.0f / 60);
    frames(1);
  };
  tap_within_a_frame(Key::Down);
  EXPECT_EQ(highlighted(), "Versus");
  // S moves the highlight down just as the arrow does, here from Versus to Training.
  tap_within_a_frame(Key::S);
  EXPECT_EQ(highlighted(), "Training");
  tap_within_a_frame(Key::Enter);
  EXPECT_TRUE(frames_until([&] { return showing(ScreenKind::character_selection); }, 120));
}

TEST_F(KeyboardHighlight, TheRatingPromptTakesTheHighlightOnItsHarmlessChoice) {
  to_campaign_fight();
  fight->EndFight(1);
  to(ScreenKind::results);
  // Turned on by hand, so the test does not depend on when the game itself would ask for a rating.
  find("/Results/RateUs").set_active(true);
  frames(1);
  // "No" is the object's name, which the test compares, and "Later" is the choice it stands for.
  EXPECT_EQ(highlighted(), "No") << "\"Later\", which loses nothing";
  tap(Key::Space);
  EXPECT_TRUE(find("/Results/RateUs").active_self()) << "Space, a jump, answers nothing";
  tap(Key::Enter);
  EXPECT_FALSE(find("/Results/RateUs").active_self());
  EXPECT_TRUE(showing(ScreenKind::results)) << "the results stay to be seen";
}

TEST_F(KeyboardHighlight, EscapeOnTheFirstRunPanelNeverPicksTheFighter) {
  screen<customMainMenu>().Training();
  to(ScreenKind::character_selection);
  ASSERT_TRUE(find("/CharacterSelection/FirstRun").active_self());
  tap(Key::Escape);
  // A second of frames gives a delayed choice or screen change time to show itself.
  frames(60);
  EXPECT_EQ(fight->player1, nullptr) << "no fighter is chosen";
  EXPECT_TRUE(showing(ScreenKind::character_selection)) << "and no fight begins";
}

TEST_F(KeyboardHighlight, LeftAndRightMoveTheVolumesAndTheDifficultyBothWays) {
  screen<customMainMenu>().OpenOptions();
  to(ScreenKind::options);
  const auto& options = screen<wf::fight::OptionsScreen>();
  // The highlight starts on MusicToggle, so one Down reaches the volume.
  tap(Key::Down);
  ASSERT_EQ(highlighted(), "MusicVolume");
  tap(Key::Left);
  tap(Key::Left);
  // One Right from here gives 0.9, a step of 0.1. The tolerance is for float rounding, as tenths
  // are not exact in binary.
  EXPECT_NEAR(fight->settings().music_volume, 0.8f, 1e-4f);
  tap(Key::Right);
  EXPECT_NEAR(fight->settings().music_volume, 0.9f, 1e-4f);
  // Three more rows down from the music volume lies the difficulty.
  for (int i = 0; i < 3; ++i) tap(Key::Down);
  ASSERT_EQ(highlighted(), "Difficulty");
  // The start is read from the settings instead of written in. It must have a level on either
  // side, since the test goes to start + 1 and then to start - 1.
  const int start = fight->settings().difficulty;
  tap(Key::Right);
  EXPECT_EQ(fight->settings().difficulty, start + 1);
  tap(Key::Left);
  tap(Key::Left);
  EXPECT_EQ(fight->settings().difficulty, start - 1) << "down past where it began";
  // And by the pointer, with the buttons either side of it.
  find("/Options/DifficultyUp").get_component<wf::ui::Button>()->click();
  // The keys left it at start - 1, so one click up returns to start and one click down goes below
  // it again.
  EXPECT_EQ(fight->settings().difficulty, start);
  find("/Options/DifficultyDown").get_component<wf::ui::Button>()->click();
  EXPECT_EQ(fight->settings().difficulty, start - 1);
  // The label is searched for the name, so it may hold other text around it.
  EXPECT_NE(options.difficultyLabel->text.find(wf::fight::difficulty_name(start - 1)),
            std::string::npos);
}

}  // namespace
}  // namespace game
