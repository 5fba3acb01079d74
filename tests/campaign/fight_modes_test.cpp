// What the fight does in each mode: training's practice partner, and the
// banner of a fight between two of the same fighter.
#include <gtest/gtest.h>

#include "campaign/custom_main_menu.h"
#include "campaign/custom_stage_selection.h"
#include "campaign/custom_versus_menu.h"
#include "campaign_fixture.h"
#include "wf/fight/duel.h"
#include "wf/fight/fight_screen.h"
#include "wf/fight/pause_screen.h"
#include "wf/ui/canvas.h"

namespace game {
namespace {

using wf::Key;
using wf::fight::ScreenKind;

// Plays fights through the real menus, in training and against the computer, and checks what
// differs between them. to_fight goes from the main menu to a running match, so each call must
// start on the main menu. The tests then read the match, the health and the banner while frames
// pass.
class FightModes : public test::CampaignFixture {
 protected:
  void to(ScreenKind kind) {
    // A failed ASSERT leaves only this helper, so the calling test still runs on.
    ASSERT_TRUE(frames_until([&] { return showing(kind); }));
  }
  // Player 1 and the opponent both Wolf, on the first stage.
  void to_fight(bool training) {
    if (training) {
      screen<customMainMenu>().Training();
    } else {
      screen<customMainMenu>().Versus();
      to(ScreenKind::versus_menu);
      screen<customVersusMenu>().PlayerVersusComputerGame();
    }
    to(ScreenKind::character_selection);
    screen<customCharacterSelection>().RequestFighterByIndex(0);
    to(ScreenKind::stage_selection);
    screen<customStageSelection>().SelectStage(0);
    // The fight object exists before the match is under way, so the wait also covers the fade and
    // any phase before fighting.
    ASSERT_TRUE(frames_until([&] {
      return fight->current_fight() != nullptr && !fight->fading() &&
             fight->current_fight()->match()->phase() == wf::fight::MatchPhase::fighting;
    }));
  }
  const wf::fight::Match& match() const { return *fight->current_fight()->match(); }
  std::string banner() const {
    return find("/Fight/Hud/Announcement").get_component<wf::ui::Label>()->text;
  }
};

TEST_F(FightModes, TrainingIsAPracticePartnerLeftFromThePauseMenu) {
  to_fight(true);
  const float clock = match().clock();
  frames(600);  // ten seconds of standing still
  EXPECT_EQ(match().duel().fighter(0).health, wf::fight::kMaxHealth) << "the partner never strikes";
  // Exact equality is right for these floats, since a stopped clock has nothing subtracted from
  // it.
  EXPECT_EQ(match().clock(), clock) << "no clock runs";
  EXPECT_FALSE(find("/Fight/Hud/Timer").active_self()) << "and none shows";

  // Beaten far past a knock-out, the partner stays up, and its health fills again.
  float lowest = wf::fight::kMaxHealth;
  wf::Input& keys = engine->input();
  for (int frame = 0; frame < 1200; ++frame) {
    // Input is fed by hand so that each key event falls between begin_frame and its frame. D stays
    // down, and J goes down on frames 0, 8, 16 and up on 4, 12, 20, which makes 150 presses in
    // 1200 frames.
    keys.begin_frame();
    keys.key_event(Key::D, true);
    if (frame % 8 == 0) keys.key_event(Key::J, true);
    if (frame % 8 == 4) keys.key_event(Key::J, false);
    engine->frame(1.0f / 60);
    // The lowest value is kept because health refills, so a reading at the end might not show the
    // blows.
    lowest = std::min(lowest, match().duel().fighter(1).health);
  }
  keys.key_event(Key::D, false);
  keys.key_event(Key::J, false);
  EXPECT_LT(lowest, wf::fight::kMaxHealth / 2) << "the blows landed";
  EXPECT_EQ(match().phase(), wf::fight::MatchPhase::fighting) << "nobody is knocked out";
  // A second and a half without blows gives the refill its pause.
  frames(90);
  EXPECT_EQ(match().duel().fighter(1).health, wf::fight::kMaxHealth) << "refilled after a pause";

  fight->ShowPause();
  frames(2);
  fight->pause_screen()->on_option_selected(1);  // "Main menu"
  to(ScreenKind::main_menu);
}

TEST_F(FightModes, AMirrorFightsBannerNamesTheSide) {
  struct Case {
    int winner;
    const char* banner;
  };
  for (const Case& c : {Case{1, "You win (Wolf)"}, Case{2, "Computer wins (Wolf)"}}) {
    SCOPED_TRACE(c.banner);
    to_fight(false);
    // With one fighter on both sides, the name alone cannot tell who won.
    ASSERT_EQ(fight->player1.get(), fight->player2.get()) << "Wolf against Wolf";
    fight->EndFight(c.winner);
    EXPECT_TRUE(frames_until([&] { return banner() == c.banner; }, 600)) << banner();
    to(ScreenKind::versus_after_fight);
    EXPECT_EQ(find("/VersusAfterFight/Winner").get_component<wf::ui::Label>()->text, c.banner);
    // Back to the main menu, where the next case's to_fight begins.
    fight->ShowMainMenu();
    to(ScreenKind::main_menu);
  }
}

}  // namespace
}  // namespace game
