// Whole fights through the framework: from battle loading to the screen
// after the fight, with player 1 on the keyboard against the computer.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "fight_fixture.h"
#include "wf/core/reflect.h"
#include "wf/fight/after_fight.h"
#include "wf/fight/audio.h"
#include "wf/fight/fight_camera.h"
#include "wf/fight/fight_screen.h"

namespace wf::fight {
namespace {

// Sends every fight to the game-over screen, as a game's own routing might.
class AlwaysGameOver : public AfterFightRouting {
 public:
  // The macro declares describe, which the class body doesn't otherwise show and which is defined
  // just below.
  WF_COMPONENT_TYPE(AlwaysGameOver)
  void route(FightManager& manager, float fade) override { manager.ShowGameOver(fade); }
};
void AlwaysGameOver::describe(TypeBuilder<AlwaysGameOver>& t) {
  t.inherit<AfterFightRouting>();
}
WF_REGISTER_COMPONENT(AlwaysGameOver);

// Tests call start_fight first, which loads the scene, and then either drive player 1 frame by
// frame or end the fight directly. The tests that loop over cases restart the engine after each
// one, so no state carries over.
class FightRunTest : public test::FightFixture {
 protected:
  // A fight between `one` and `two` (indices into the fighter list) on
  // `stage`, shown at once from battle loading.
  FightScreen& start_fight(GameMode mode, int rounds, float round_time, int one = 0, int two = 1,
                           int stage = 0) {
    FightManager& m = load_fight_scene();
    // A fade of zero lets the screen changes in these tests be checked without waiting for a fade
    // to play out.
    m.fadeSeconds = 0;
    // The start screen gets its first frame here, before battle loading takes its place.
    frames(1);
    // Mode, rounds, time, fighters and stage are all set before ShowBattleLoading, because the
    // fight that comes out of loading is played by them.
    m.gameMode = mode;
    m.rounds = rounds;
    m.roundTime = round_time;
    // Player numbers count from 1 while the fighter and stage lists count from 0. Duel::fighter
    // also counts from 0, so player 1 is fighter(0) in the checks below.
    m.AssignFighter(1, m.fighters[static_cast<std::size_t>(one)].get());
    m.AssignFighter(2, m.fighters[static_cast<std::size_t>(two)].get());
    m.AssignStage(m.stages[static_cast<std::size_t>(stage)].get());
    m.ShowBattleLoading(0);
    // Loading takes some frames, so the fight is awaited rather than expected at once.
    EXPECT_TRUE(frames_until([&] { return m.current_fight() != nullptr; }, 200));
    return *m.current_fight();
  }
  // The manager is looked up at each call and not kept, since every start_fight loads the scene
  // again.
  FightManager& manager() { return *FightManager::instance(); }

  // One frame of player 1 on the keyboard: walk (D or A) toward the
  // opponent until in reach, then jab (J) whenever a jab can start.
  void keyboard_frame(const FightScreen& fight) {
    Input& input = engine->input();
    // The order matters: begin_frame, then the key events, then the engine's frame, which acts on
    // the keys just set. The choice of keys rests on the duel as the previous frame left it.
    input.begin_frame();
    const Match* match = fight.match();
    const Duel& duel = match->duel();
    const FighterState& me = duel.fighter(0);
    const bool free = me.stance == Stance::idle || me.stance == Stance::walking;
    // Player 1 stops 5 units inside its reach, so a jab isn't thrown from the very edge. With a
    // reach of 100 it walks while the distance is over 95.
    const bool far = duel.distance() > duel.reach(0, Attack::light) - 5;
    // The direction is worked out anew in each frame, as the fighters may change sides. Should
    // both stand at the same x, it is A.
    const Key toward = duel.fighter(1).x > me.x ? Key::D : Key::A;
    const Key away = toward == Key::D ? Key::A : Key::D;
    // The opposite key is let go first, so after a change of sides the two walking keys are not
    // held together.
    input.key_event(away, false);
    input.key_event(toward, far);
    // J is let go before it may be pressed again, so that a jab comes from a new press and not
    // from a key still held.
    input.key_event(Key::J, false);
    if (free && !far && !input.key(Key::J)) input.key_event(Key::J, true);
    engine->frame(1.0f / 60);
  }
};

TEST_F(FightRunTest, AFightAgainstTheComputerRunsToItsEndByItsOwnRules) {
  FightScreen& fight = start_fight(GameMode::versus, 3, 30);
  FightManager& m = manager();
  ASSERT_NE(engine->find("/Fight/Arena/World/Player1"), nullptr) << "the fighters are drawn";
  EXPECT_EQ(engine->find("/Fight/Hud/Player1Name")->get_component<ui::Label>()->text, "Red");
  EXPECT_EQ(engine->find("/Fight/Hud/Player2Name")->get_component<ui::Label>()->text, "Blue");

  // The manager removes the fight's screen when it moves on, so the loop holds a Ref, which then
  // tests false, instead of trusting the plain reference.
  const Ref<FightScreen> screen(&fight);
  MatchSettings played;
  std::vector<RoundRecord> records;
  // The limit is 12000 frames, or 200 seconds. Three rounds of 30 seconds take at most 90 on the
  // clock, which leaves ample room for the calls and pauses around them.
  for (int i = 0; i < 60 * 200 && screen; ++i) {
    // Settings and records are copied before each frame because that frame may be the one that
    // takes the screen, and its match, away. The last copies still hold the whole fight, as the
    // result stands for a while before the screen goes.
    played = screen->match()->settings();
    records = screen->match()->records();
    keyboard_frame(*screen);
  }
  ASSERT_EQ(m.current_screen_kind(), ScreenKind::versus_after_fight);
  EXPECT_EQ(played.rounds, 3);
  EXPECT_FLOAT_EQ(played.round_time, 30);

  // Every round went to the one with more health left: at a knock-out
  // with time on the clock, else when the clock ran out.
  const FightResult& result = m.last_fight();
  ASSERT_EQ(result.rounds.size(), records.size());
  ASSERT_GE(result.rounds.size(), 2u);
  std::array<int, 2> wins{0, 0};
  for (const RoundRecord& r : result.rounds) {
    // The winner is worked out again from health alone: 40 against 0 gives 1, 0 against 15 gives
    // 2, and equal health gives 0, a drawn round.
    const int by_health = r.health[0] == r.health[1] ? 0 : (r.health[0] > r.health[1] ? 1 : 2);
    EXPECT_EQ(r.winner, by_health);
    if (r.knock_out) {
      EXPECT_GT(r.time_left, 0);
      EXPECT_TRUE(r.health[0] == 0 || r.health[1] == 0);
    } else {
      EXPECT_FLOAT_EQ(r.time_left, 0);
    }
    // Winner 1 or 2 becomes index 0 or 1. A drawn round counts for neither side.
    if (r.winner != 0) ++wins[static_cast<std::size_t>(r.winner - 1)];
  }
  // More rounds won takes the fight: wins of 2 and 1 give player 1, while 1 and 1 with a drawn
  // round give 0.
  const int winner = wins[0] == wins[1] ? 0 : (wins[0] > wins[1] ? 1 : 2);
  EXPECT_EQ(result.winner, winner);
  if (winner != 0) {
    EXPECT_EQ(wins[static_cast<std::size_t>(winner - 1)], 2) << "two of three";
  }
  // The manager still answers for the last round's clock after the fight's screen has gone.
  EXPECT_FLOAT_EQ(m.RoundTimeLeft(), result.rounds.back().time_left);
  // This flag is false for a draw as well as for a loss, so it can't tell the two apart.
  EXPECT_EQ(m.player1WonLastFight, winner == 1);
  const std::string shown =
      engine->find("/VersusAfterFight/Winner")->get_component<ui::Label>()->text;
  EXPECT_EQ(shown, winner == 0 ? "Draw" : (winner == 1 ? "Red wins" : "Blue wins"));
}

TEST_F(FightRunTest, TheDisplayFollowsTheFight) {
  FightScreen& fight = start_fight(GameMode::versus, 3, 30);
  // The bars are read as a share from 0 to 1, so half of the full health must show as 0.5.
  auto fill = [&](const char* path) {
    return engine->find(path)->get_component<ui::Image>()->fillAmount;
  };
  EXPECT_EQ(engine->find("/Fight/Hud/Announcement")->get_component<ui::Label>()->text, "Round 1");
  EXPECT_EQ(engine->find("/Fight/Hud/Timer")->get_component<ui::Label>()->text, "30");
  EXPECT_TRUE(engine->find("/Fight/Hud/Player1Round2")->active_self());
  EXPECT_FALSE(engine->find("/Fight/Hud/Player1Round3")->active_self())
      << "two rounds win a fight of three";
  for (int i = 0; i < 60 * 8; ++i) keyboard_frame(fight);
  const Duel& duel = fight.match()->duel();
  EXPECT_FLOAT_EQ(fill("/Fight/Hud/Player1LifeBack/Player1Life"),
                  duel.fighter(0).health / kMaxHealth);
  EXPECT_FLOAT_EQ(fill("/Fight/Hud/Player2LifeBack/Player2Life"),
                  duel.fighter(1).health / kMaxHealth);
  EXPECT_FLOAT_EQ(fill("/Fight/Hud/Player1GaugeBack/Player1Gauge"),
                  duel.fighter(0).gauge / kMaxGauge);
  EXPECT_LT(duel.fighter(1).health, kMaxHealth) << "eight seconds of jabs landed something";
  // The timer rounds up, so 21.3 seconds show as 22 and 0 appears only when time is out. The
  // tolerance is taken off first, so a clock a hair above 22 from rounding error shows 22 and not
  // 23.
  EXPECT_EQ(engine->find("/Fight/Hud/Timer")->get_component<ui::Label>()->text,
            std::to_string(static_cast<int>(std::ceil(fight.match()->clock() - kTimeTolerance))));
  // The drawn body's x equals the duel's x with no offset, so World is laid out in the duel's own
  // units. The camera moves World as a whole and leaves the fighters' places in it alone.
  const Object* body = engine->find("/Fight/Arena/World/Player1");
  EXPECT_FLOAT_EQ(body->get_component<ui::UiRect>()->anchoredPosition.x, duel.fighter(0).x);
}

// A landed blow shows a spark at the defender and holds both fighters
// still for a moment; then the fight goes on.
TEST_F(FightRunTest, ALandedBlowSparksAndFreezesBothFighters) {
  FightScreen& fight = start_fight(GameMode::versus, 1, 60);
  const Duel& duel = fight.match()->duel();
  // The condition itself plays a frame, and frames_until adds another when it fails, with the same
  // keys still held. Once the blow lands it returns at once, so no frame passes between the blow
  // and the checks below.
  ASSERT_TRUE(frames_until(
      [&] {
        keyboard_frame(fight);
        return duel.fighter(1).health < kMaxHealth;
      },
      60 * 10));
  const Object* spark = engine->find("/Fight/Arena/World/Spark1");
  ASSERT_NE(spark, nullptr);
  EXPECT_TRUE(spark->active_self()) << "the wolf's blow sparks";
  // Half a body's width is subtracted because player 1 strikes from the left, which puts the spark
  // on the defender's left edge.
  EXPECT_NEAR(spark->get_component<ui::UiRect>()->anchoredPosition.x,
              duel.fighter(1).x - Duel::kBodyWidth / 2, 1)
      << "on the defender's side toward the attacker";
  // These are copies, taken because duel refers to the live state, which would otherwise be
  // compared with itself.
  const std::array<FighterState, 2> struck{duel.fighter(0), duel.fighter(1)};
  const float clock = fight.match()->clock();
  engine->frame(1.0f / 60);  // the freeze after a light blow spans these steps
  // The comparison is exact on purpose: during the freeze the clock must not move even by a
  // rounding step.
  EXPECT_EQ(fight.match()->clock(), clock);
  EXPECT_EQ(duel.fighter(1).timer, struck[1].timer) << "the defender's stun waits too";
  EXPECT_EQ(duel.fighter(0).x, struck[0].x);
  frames(30);
  EXPECT_LT(fight.match()->clock(), clock) << "then the fight goes on";
  EXPECT_FALSE(spark->active_self()) << "and the spark is gone";
}

// The fight is heard: the call as it begins, a jump and its landing, each
// jab's wind-up, whoosh and landed punch, and the call that ends the round,
// all by the names the fight screen is given and nothing else.
TEST_F(FightRunTest, EveryMoveAndBlowOfAFightIsHeard) {
  FightScreen& fight = start_fight(GameMode::versus, 1, 30);
  SoundChannels& channels = engine->system<SoundChannels>();
  std::vector<std::string> heard;
  // Takes over the new requests in order and then clears the record, so none is counted twice.
  // Music and requests other than play are left out.
  const auto listen = [&] {
    for (const AudioRequest& r : channels.record()) {
      if (r.kind == AudioRequest::Kind::play && r.channel == Channel::sound)
        heard.push_back(r.clip);
    }
    channels.clear_record();
  };
  // Whatever was played while the menu and loading were up is dropped, so that the first sound
  // heard belongs to the fight.
  channels.clear_record();
  ASSERT_TRUE(frames_until([&] {
    listen();
    return fight.match()->phase() == MatchPhase::fighting;
  }));
  // One frame with W down starts a single jump. The wait below ends as soon as y is 0, so it
  // relies on the fighter having left the ground by then.
  engine->input().key_event(Key::W, true);
  frames(1);
  engine->input().key_event(Key::W, false);
  ASSERT_TRUE(frames_until([&] {
    listen();
    return fight.match()->duel().fighter(0).y == 0;
  }));
  const Ref<FightScreen> screen(&fight);
  // The loop stops at finished(), while the screen still exists, so its records and sound names
  // can be read afterwards. The limit of 40 seconds covers the single round of 30.
  for (int i = 0; i < 60 * 40 && screen && !screen->finished(); ++i) {
    keyboard_frame(*screen);
    // Listening after the frame catches the closing call even when that frame is the one that
    // finishes the fight.
    listen();
  }
  ASSERT_TRUE(screen && screen->finished());
  const bool knock_out = screen->match()->records().back().knock_out;

  // The names the screen gives for these sounds are gathered for all three attacks, and the set
  // folds repeated ones. A clip outside it was played by some other name.
  std::set<std::string> named;
  for (const FightSound which :
       {FightSound::wind_up, FightSound::strike, FightSound::hit, FightSound::block,
        FightSound::jump, FightSound::land, FightSound::step, FightSound::guard,
        FightSound::knock_down, FightSound::get_up, FightSound::knock_out, FightSound::time_up,
        FightSound::fight_call}) {
    for (const Attack attack : {Attack::light, Attack::heavy, Attack::special})
      named.insert(screen->sound(which, attack).name);
  }
  for (const std::string& clip : heard) EXPECT_TRUE(named.contains(clip)) << clip;
  ASSERT_FALSE(heard.empty());
  EXPECT_EQ(heard.front(), "sounds/bell") << "the call comes first";
  EXPECT_EQ(heard.back(), knock_out ? "sounds/knock_out" : "sounds/time_up");
  const auto count = [&](const char* clip) { return std::ranges::count(heard, clip); };
  for (const char* clip : {"sounds/jump", "sounds/land", "sounds/step", "sounds/windup1",
                           "sounds/whoosh1", "sounds/hit1"}) {
    EXPECT_GT(count(clip), 0) << clip;
  }
  // One round means one opening call.
  EXPECT_EQ(count("sounds/bell"), 1);
  EXPECT_EQ(count("sounds/thud"), knock_out ? 1 : 0);
}

// The winner cries its own cry (its selection sound) as it is named after
// the round's call, once; a draw has no winner to cry.
TEST_F(FightRunTest, TheWinnerCriesAsItIsNamed) {
  for (const int winner : {1, 2, 0}) {
    SCOPED_TRACE(testing::Message() << "winner " << winner);
    FightScreen& fight = start_fight(GameMode::versus, 1, 60);
    SoundChannels& channels = engine->system<SoundChannels>();
    fight.end_now(winner);
    const std::string cry = winner == 0 ? "" : manager().player_entry(winner)->selectionSound.name;
    // Cleared after end_now, so the counts below cover only what plays in the frames that follow.
    channels.clear_record();
    // Both roars are counted, so a cry from the loser would show too. The record isn't cleared
    // between the checks, which makes the second count a total over all 110 frames.
    const auto cries = [&] {
      int n = 0;
      for (const AudioRequest& r : channels.record()) {
        n += r.kind == AudioRequest::Kind::play &&
             (r.clip == "sounds/roar1" || r.clip == "sounds/roar2");
      }
      return n;
    };
    frames(30);  // the call still shows (the end's slow motion stretches it)
    EXPECT_EQ(cries(), 0);
    // 30 and 80 frames make 110, still short of the roughly 120 for which the finished fight stays
    // on screen.
    frames(80);
    EXPECT_EQ(cries(), winner == 0 ? 0 : 1);
    if (winner != 0) {
      bool heard = false;
      // The count above proves there was one roar; this proves it was the winner's.
      for (const AudioRequest& r : channels.record()) heard = heard || r.clip == cry;
      EXPECT_TRUE(heard) << cry;
    }
    restart_engine();
  }
}

TEST_F(FightRunTest, ThePlayerAlsoFightsWithTheOnScreenButtons) {
  FightScreen& fight = start_fight(GameMode::versus, 1, 30);
  FightManager& m = manager();
  m.SetDifficulty(kLowestDifficulty);
  frames_until([&] { return fight.match()->phase() == MatchPhase::fighting; });
  // Copied before the tap, as the distance walked is measured from here.
  const float start_x = fight.match()->duel().fighter(0).x;
  engine->find("/Fight/Controls/WalkRight")->get_component<ui::Button>()->click();
  frames(30);
  EXPECT_NEAR(fight.match()->duel().fighter(0).x - start_x, PlayerControls::kWalkBurst * 240, 10)
      << "a tap walks for a moment";
  engine->find("/Fight/Controls/Jump")->get_component<ui::Button>()->click();
  // Three frames are enough to leave the ground and too few to land again.
  frames(3);
  EXPECT_GT(fight.match()->duel().fighter(0).y, 0);
}

TEST_F(FightRunTest, AfterTheFightTheModeChoosesTheNextScreen) {
  struct Case {
    GameMode mode;
    int winner;
    bool custom_routing;
    ScreenKind next;
  };
  const Case cases[] = {
      {GameMode::story, 1, false, ScreenKind::results},
      {GameMode::story, 2, false, ScreenKind::game_over},
      {GameMode::versus, 1, false, ScreenKind::versus_after_fight},
      {GameMode::versus, 2, false, ScreenKind::versus_after_fight},
      {GameMode::training, 1, false, ScreenKind::main_menu},
      {GameMode::versus, 1, true, ScreenKind::game_over},
      // Training ends on the main menu whatever the routing says.
      {GameMode::training, 1, true, ScreenKind::main_menu},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "mode " << static_cast<int>(c.mode) << ", winner " << c.winner
                 << (c.custom_routing ? ", the game's routing" : ""));
    FightScreen& fight = start_fight(c.mode, 1, 60);
    FightManager& m = manager();
    // The routing is added while the fight is already running, but before it ends, which is when
    // the manager needs it.
    if (c.custom_routing) m.object().add_component<AlwaysGameOver>();
    fight.end_now(c.winner);
    EXPECT_TRUE(fight.finished());
    // The two waits bracket the change of screen: after 118 frames the fight must still show,
    // after 121 the next screen must. The result therefore stands for about 120 frames.
    frames(60 * 2 - 2);
    EXPECT_EQ(m.current_screen_kind(), ScreenKind::fight) << "the result stands a while";
    frames(3);
    EXPECT_EQ(m.current_screen_kind(), c.next);
    EXPECT_EQ(m.player1WonLastFight, c.winner == 1);
    restart_engine();
  }
}

TEST_F(FightRunTest, TheInputScriptCanEndTheFightWithAWinnerAndATime) {
  start_fight(GameMode::versus, 3, 60);
  FightManager& m = manager();
  // As the host's script does: entry points by name, one argument each.
  const ComponentType* type = TypeRegistry::global().find("FightManager");
  ASSERT_NE(type, nullptr);
  Object* target = engine->find("/FightManager");
  ASSERT_NE(target, nullptr);
  Component* component = target->get_component(*type);
  // The clock is set before the fight is ended, so the ending round takes 12.5 as its time left.
  // It must still read 12.5 after the wait below, which shows that the clock stops with the fight.
  type->find_method("SetFightClock")->call(*component, Value{12.5f});
  type->find_method("EndFight")->call(*component, Value{2});
  frames(60 * 2 + 2);
  EXPECT_EQ(m.current_screen_kind(), ScreenKind::versus_after_fight);
  EXPECT_FLOAT_EQ(m.RoundTimeLeft(), 12.5f);
  EXPECT_FALSE(m.player1WonLastFight);
  EXPECT_EQ(m.last_fight().winner, 2);
}

TEST_F(FightRunTest, EscapePausesTheFightAndResumesIt) {
  FightScreen& fight = start_fight(GameMode::versus, 1, 60);
  FightManager& m = manager();
  frames_until([&] { return fight.match()->phase() == MatchPhase::fighting; });
  frames(30);
  // One press is two frames, one with the key down and one with it up, so that the next call
  // counts as a new press.
  auto press_escape = [&] {
    engine->input().begin_frame();
    engine->input().key_event(Key::Escape, true);
    engine->frame(1.0f / 60);
    engine->input().begin_frame();
    engine->input().key_event(Key::Escape, false);
    engine->frame(1.0f / 60);
  };
  press_escape();
  ASSERT_TRUE(m.paused());
  EXPECT_NE(engine->find("/Pause"), nullptr);
  const float clock = fight.match()->clock();
  frames(120);
  EXPECT_FLOAT_EQ(fight.match()->clock(), clock) << "the clock stands still";
  EXPECT_EQ(m.current_screen_kind(), ScreenKind::fight) << "the fight stays underneath";
  press_escape();
  EXPECT_FALSE(m.paused());
  // The pause is over at once, but its screen gets two more frames to go away.
  frames(2);
  EXPECT_EQ(engine->find("/Pause"), nullptr);
  frames(30);
  EXPECT_LT(fight.match()->clock(), clock);

  // The pause screen's own buttons.
  press_escape();
  // No frame is run after the click: with no fade, quitting must end the pause and show the main
  // menu straight away.
  engine->find("/Pause/Quit")->get_component<ui::Button>()->click();
  EXPECT_FALSE(m.paused());
  EXPECT_EQ(m.current_screen_kind(), ScreenKind::main_menu);
}

TEST_F(FightRunTest, TheCameraFollowsTheFightersAndFrozenOnlyHoldsThemInView) {
  FightScreen& fight = start_fight(GameMode::versus, 1, 60, 0, 1, 1);  // the wide stage
  FightCamera* camera = engine->find("/Fight/Arena")->get_component<FightCamera>();
  ASSERT_NE(camera, nullptr);
  // This is the starting point from which the camera's travel is measured at the end.
  EXPECT_FLOAT_EQ(camera->centre(), 1100);
  // The stage's layers: the far one slides least, the ground and fighters most.
  const auto left_of = [&](const char* layer) {
    const Object* o = engine->find(std::string("/Fight/Arena/") + layer);
    return o != nullptr ? o->get_component<ui::UiRect>()->anchoredPosition.x : 0.0f;
  };
  ASSERT_NE(engine->find("/Fight/Arena/Far"), nullptr);
  ASSERT_NE(engine->find("/Fight/Arena/Near"), nullptr);
  const std::array<float, 3> before{left_of("Far"), left_of("Near"), left_of("World")};
  frames_until([&] { return fight.match()->phase() == MatchPhase::fighting; });
  // Every drawn part of both fighters, from the view's left edge.
  const auto drawn = [&] {
    // x holds the leftmost edge and y the rightmost. The span starts inside out, so the first
    // drawn part sets both.
    vec2 span{1e9f, -1e9f};
    for (const char* side : {"/Fight/Arena/World/Player1", "/Fight/Arena/World/Player2"}) {
      engine->find(side)->for_each_in_hierarchy([&](Object& part) {
        // Objects without an image draw nothing here and must not widen the span.
        if (part.get_component<ui::Image>() == nullptr) return;
        const ui::Rect r = ui::canvas_rect(part);
        span = {std::min(span.x, r.min.x), std::max(span.y, r.max.x)};
      });
    }
    return span;
  };
  const float view = camera->viewWidth;
  camera->cinematicFreeze = true;
  // A stays down through all the waits until it is released below, so player 1 remains at the left
  // end when the camera is set free.
  key(Key::A, true);  // player 1 walks away, to the left end
  frames(20);
  EXPECT_FLOAT_EQ(camera->centre(), 1100) << "frozen, with both in view";
  frames(60 * 4);
  EXPECT_LT(camera->centre(), 1000) << "frozen, it still holds the one walking out";
  EXPECT_GE(drawn().x, 0);
  EXPECT_LE(drawn().y, view);
  camera->cinematicFreeze = false;
  frames(60 * 3);
  key(Key::A, false);
  const Duel& duel = fight.match()->duel();
  EXPECT_LT(camera->centre(), 1000);
  // Toward the point between them, as far as the stage's end allows, and a
  // little past it to hold the one at the end whole.
  const float between = std::max(view / 2, (duel.fighter(0).x + duel.fighter(1).x) / 2);
  EXPECT_LE(camera->centre(), between + 1);
  EXPECT_GT(camera->centre(), between - 150) << duel.fighter(0).x << " " << duel.fighter(1).x;
  EXPECT_GE(drawn().x, 0);
  EXPECT_LE(drawn().y, view);
  frames(1);
  // The camera went left, so this is positive and the layers moved right, each by its own share.
  // From 1100 to 500 the travel is 600: World moves 600, Near 360 and Far 180.
  const float travelled = 1100 - camera->centre();
  EXPECT_NEAR(left_of("World") - before[2], travelled, 0.5f);
  EXPECT_NEAR(left_of("Near") - before[1], travelled * 0.6f, 0.5f);
  EXPECT_NEAR(left_of("Far") - before[0], travelled * 0.3f, 0.5f);
}

TEST_F(FightRunTest, TheWholeTrainingPathEndsOnTheMainMenu) {
  FightManager& m = load_fight_scene();
  m.fadeSeconds = 0;
  frames(1);
  engine->find("/MainMenu/Training")->get_component<ui::Button>()->click();
  ASSERT_EQ(m.current_screen_kind(), ScreenKind::character_selection);
  EXPECT_EQ(m.gameMode, GameMode::training);
  frames(1);
  // The first click chooses for player 1 and the second for player 2. The grid's numbers are
  // indices from 0, so Fighter1 is Blue, the second in the list.
  engine->find("/CharacterSelection/Grid/Fighter1")->get_component<ui::Button>()->click();
  engine->find("/CharacterSelection/Grid/Fighter2")->get_component<ui::Button>()->click();
  ASSERT_TRUE(
      frames_until([&] { return m.current_screen_kind() == ScreenKind::stage_selection; }, 120));
  frames(1);
  // One step on from the stage the picker opens with, which shows that the choice, and not the
  // default, reaches the fight.
  engine->find("/StageSelection/Picker/Next")->get_component<ui::Button>()->click();
  engine->find("/StageSelection/Picker/Confirm")->get_component<ui::Button>()->click();
  ASSERT_EQ(m.current_screen_kind(), ScreenKind::battle_loading);
  EXPECT_EQ(m.selectedStage->stageName, "Beach");
  ASSERT_TRUE(frames_until([&] { return m.current_fight() != nullptr; }, 200));
  EXPECT_EQ(m.player1->fighterName, "Blue");
  EXPECT_EQ(m.player2->fighterName, "Green");
  m.EndFight(1);
  // The limit of 200 frames leaves room for the time the result stands before training returns to
  // the menu.
  ASSERT_TRUE(frames_until([&] { return m.current_screen_kind() == ScreenKind::main_menu; }, 200));
}

}  // namespace
}  // namespace wf::fight
