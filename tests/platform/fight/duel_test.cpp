// The fight's own rules, stepped directly: knock-outs, the clock, rounds,
// the gauge and the special move, blocking, and the computer opponent.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "wf/fight/computer_player.h"
#include "wf/fight/game_mode.h"
#include "wf/fight/match.h"

namespace wf::fight {
namespace {

// The seconds of one step, so 50 steps make a second of fight time.
constexpr float kStep = 0.02f;

using Script = std::function<Command(const Duel&, int side)>;

Command idle(const Duel&, int) {
  return {};
}

// Walks into reach and jabs whenever it can act.
Command jabber(const Duel& duel, int side) {
  const FighterState& me = duel.fighter(side);
  Command c;
  // In any other stance the command stays empty, so a new jab is asked for only once the last move
  // or stun has ended.
  if (me.stance != Stance::idle && me.stance != Stance::walking) return c;
  // Stops 5 inside the blow's reach, so that the jab does not depend on the exact limit.
  if (duel.distance() > duel.reach(side, Attack::light) - 5) {
    c.walk = 1;
  } else {
    c.light = true;
  }
  return c;
}

// Walks toward the other fighter until within `gap`.
Script close_to(float gap) {
  return [gap](const Duel& duel, int) {
    return duel.distance() > gap ? Command{.walk = 1} : Command{};
  };
}

// Jabs until it has landed `hits` blows, then stands.
Script jab_times(int hits) {
  // Copies of a std::function copy what it captured; the shared pointer makes them all count on
  // one counter. A script that has landed its blows therefore stays finished, and a new round
  // needs a new script.
  auto landed = std::make_shared<int>(0);
  return [hits, landed](const Duel& duel, int side) {
    // hits() holds the blows of the latest step, so asking the script once per step counts each
    // blow once. The count is brought up to date before the next command is chosen.
    for (const HitEvent& h : duel.hits()) {
      if (h.attacker == side) ++*landed;
    }
    return *landed < hits ? jabber(duel, side) : Command{};
  };
}

// Counts only the steps in which the clock runs, which lets a test work out the time used.
struct Played {
  int fighting_steps = 0;
};

// Steps `match` to its end; only steps of the fighting phase take commands.
Played play(Match& match, const Script& one, const Script& two, int limit = 100000) {
  // The limit ends the loop even if the match never gets to its end; callers check phase or
  // records afterwards.
  Played run;
  for (int i = 0; i < limit && match.phase() != MatchPhase::over; ++i) {
    std::array<Command, 2> commands{};
    if (match.phase() == MatchPhase::fighting) {
      // Both scripts see the duel as it was before the step, so neither side can react to the
      // other's command of the same step.
      commands = {one(match.duel(), 0), two(match.duel(), 1)};
      ++run.fighting_steps;
    }
    match.step(commands, kStep);
  }
  return run;
}

// Sets the two values the tests vary and leaves the other settings at their defaults.
MatchSettings settings(int rounds, float round_time) {
  MatchSettings s;
  s.rounds = rounds;
  s.round_time = round_time;
  return s;
}

TEST(MatchTest, JabsKnockOutAStandingOpponentWithTheTimeThatIsLeft) {
  Match match(settings(1, 60));
  const Played run = play(match, jabber, idle);

  ASSERT_EQ(match.phase(), MatchPhase::over);
  ASSERT_EQ(match.records().size(), 1u);
  const RoundRecord& round = match.records().front();
  EXPECT_TRUE(round.knock_out);
  EXPECT_EQ(round.winner, 1);
  EXPECT_EQ(match.winner(), 1);
  // The opponent only stood, so the winner must not have lost any health.
  EXPECT_FLOAT_EQ(round.health[0], kMaxHealth);
  EXPECT_FLOAT_EQ(round.health[1], 0);
  // The clock ran only while fighting, one step at a time.
  EXPECT_NEAR(match.time_left(), 60 - run.fighting_steps * kStep, 1e-3);
  EXPECT_GT(match.time_left(), 0);
}

TEST(MatchTest, WhenTheClockRunsOutMoreHealthWins) {
  struct Case {
    const char* name;
    Script one;
    Script two;
    int winner;
  };
  // Equal health is a draw, given as 0. In the last row both land one light blow with the same
  // stats and lose the same amount.
  const Case cases[] = {
      {"nobody lands a blow", idle, idle, 0},
      {"player 1 lands one", jab_times(1), idle, 1},
      {"player 2 lands one", idle, jab_times(1), 2},
      {"one each", jab_times(1), jab_times(1), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Match match(settings(1, 3));
    const Played run = play(match, c.one, c.two);
    ASSERT_EQ(match.records().size(), 1u);
    const RoundRecord& round = match.records().front();
    EXPECT_FALSE(round.knock_out);
    EXPECT_EQ(round.winner, c.winner);
    EXPECT_EQ(match.winner(), c.winner);
    EXPECT_FLOAT_EQ(match.time_left(), 0);
    // 3 s are 150 steps of 0.02 s; one step of slack allows for rounding as the clock counts down.
    EXPECT_NEAR(run.fighting_steps * kStep, 3, kStep);
    const float h1 = round.health[0];
    const float h2 = round.health[1];
    // Derives the winner from the health values again, so a wrong expectation in the table would
    // also show.
    EXPECT_EQ(c.winner, h1 == h2 ? 0 : (h1 > h2 ? 1 : 2));
  }
}

TEST(MatchTest, TheFightEndsOnceASideHasTheMajorityOfItsRounds) {
  struct Case {
    int rounds;
    bool player1_lands;  // one blow a round, winning it on time
    int rounds_fought;
    int winner;
  };
  // The majority is rounds / 2 + 1 in whole numbers: 1 of 1, 2 of 3, 3 of 5. Player 1 wins every
  // round in the first three rows, so the fight stops at that count.
  const Case cases[] = {
      {1, true, 1, 1},
      {3, true, 2, 1},
      {5, true, 3, 1},
      // Drawn rounds count for nobody: all of them are fought, and the fight is drawn.
      {3, false, 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rounds << " rounds");
    MatchSettings s = settings(c.rounds, 2);
    s.round_over_seconds = 0.5f;
    Match match(s);
    // A fresh script each round, so that it lands one blow in every round.
    int round = 0;
    Script one = idle;
    play(
        match,
        [&](const Duel& d, int side) {
          // round() begins at 1, so the starting 0 makes the first call choose a script too.
          if (match.round() != round) {
            round = match.round();
            one = c.player1_lands ? jab_times(1) : Script(idle);
          }
          return one(d, side);
        },
        idle);
    EXPECT_EQ(static_cast<int>(match.records().size()), c.rounds_fought);
    EXPECT_EQ(match.winner(), c.winner);
    // For three rounds this gives 3 / 2 + 1 = 2 wins; later rounds are not fought.
    EXPECT_EQ(match.wins(1), c.winner == 1 ? c.rounds / 2 + 1 : 0);
    EXPECT_EQ(match.wins(2), 0);
  }
}

TEST(MatchTest, EachRoundStartsAtFullHealthWithTheGaugeKept) {
  MatchSettings s = settings(3, 2);
  s.round_over_seconds = 0.2f;
  Match match(s);
  Script one = jab_times(1);
  // Stepped by hand rather than through play(), to stop on the first step of round 2 before
  // anything changes in it.
  while (match.round() == 1)
    match.step({match.phase() == MatchPhase::fighting ? one(match.duel(), 0) : Command{}, {}},
               kStep);
  // This fighter took the blow in round 1, so full health here means it was refilled.
  EXPECT_FLOAT_EQ(match.duel().fighter(1).health, kMaxHealth);
  // Exactly one light blow's worth: the gauge from round 1 was neither emptied nor added to.
  EXPECT_FLOAT_EQ(match.duel().fighter(0).gauge, attack_spec(Attack::light).gauge_on_hit);
  EXPECT_FLOAT_EQ(match.clock(), 2);
}

// --- The duel itself -------------------------------------------------------

// Steps `duel` with `one` and `two` until `done`, at most `limit` steps.
void run_until(Duel& duel, const Script& one, const Script& two, const std::function<bool()>& done,
               int limit = 20000) {
  // `done` is asked before each step. If it already holds, no step is taken, and the hits and cues
  // of the step that made it true can still be read after the return.
  for (int i = 0; i < limit && !done(); ++i) duel.step({one(duel, 0), two(duel, 1)}, kStep);
}

TEST(DuelTest, LandingAndTakingBlowsFillTheGaugeThatASpecialEmpties) {
  const FighterStats stats{.damage = 4};  // light enough that the special does not knock out
  // The second argument is the width of the stage.
  Duel duel({stats, stats}, 1800);
  // A special without a full gauge is no move at all.
  duel.step({Command{.special = true}, {}}, kStep);
  EXPECT_EQ(duel.fighter(0).stance, Stance::idle);

  int landed = 0;
  for (int i = 0; i < 20000 && duel.fighter(0).gauge < kMaxGauge; ++i) {
    duel.step({jabber(duel, 0), {}}, kStep);
    for (const HitEvent& h : duel.hits()) landed += h.attacker == 0 ? 1 : 0;
  }
  const AttackSpec& light = attack_spec(Attack::light);
  // The gauge is full at the first whole blow that reaches the maximum, hence the rounding up.
  EXPECT_EQ(landed, static_cast<int>(std::ceil(kMaxGauge / light.gauge_on_hit)));
  // Being hit fills the gauge as well, by its own amount per blow.
  EXPECT_FLOAT_EQ(duel.fighter(1).gauge, landed * light.gauge_when_hit);
  // A light blow deals the plain damage of the stats: 4 for each that landed.
  EXPECT_FLOAT_EQ(duel.fighter(1).health, kMaxHealth - landed * stats.damage);

  // Once both can act again and stand close, the special.
  run_until(duel, close_to(100), idle, [&] {
    return duel.fighter(0).stance == Stance::idle && duel.fighter(1).stance == Stance::idle &&
           duel.distance() <= 100;
  });
  const float before = duel.fighter(1).health;
  duel.step({Command{.special = true}, {}}, kStep);
  EXPECT_EQ(duel.fighter(0).stance, Stance::attacking);
  // The gauge is spent as the special begins, before it is known whether it will land.
  EXPECT_FLOAT_EQ(duel.fighter(0).gauge, 0);
  // The blow comes only after the wind-up. The wait stops on the step that lands it, while hits()
  // still holds it.
  run_until(duel, idle, idle, [&] { return !duel.hits().empty(); });
  ASSERT_EQ(duel.hits().size(), 1u);
  EXPECT_EQ(duel.hits().front().attack, Attack::special);
  EXPECT_FLOAT_EQ(duel.fighter(1).health,
                  before - stats.damage * attack_spec(Attack::special).damage_factor);
}

// Each row closes in on a blocking defender, throws one attack and compares the health lost. Light
// and heavy blows must take nothing, the special its full damage times `chip`.
TEST(DuelTest, ABlockStopsLightAndHeavyBlowsAndOnlyPartOfASpecial) {
  struct Case {
    Attack attack;
    float expected_damage;
  };
  const FighterStats stats;
  const Case cases[] = {
      {Attack::light, 0},
      {Attack::heavy, 0},
      {Attack::special, stats.damage * attack_spec(Attack::special).damage_factor *
                            attack_spec(Attack::special).chip},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.attack));
    Duel duel({stats, stats}, 1800);
    const Script blocker = [](const Duel&, int) { return Command{.block = true}; };
    // The special needs a full gauge: jabs fill it before the defender starts blocking.
    if (c.attack == Attack::special) {
      run_until(duel, jabber, idle, [&] { return duel.fighter(0).gauge >= kMaxGauge; });
    }
    // Waits for all three conditions, because the jabs that filled the gauge leave both fighters
    // in other stances for a while, and the block has to be up before the attack starts.
    run_until(duel, close_to(90), blocker, [&] {
      return duel.distance() <= 90 && duel.fighter(0).stance == Stance::idle &&
             duel.fighter(1).stance == Stance::blocking;
    });
    const float before = duel.fighter(1).health;
    // Noted just before the attack, as the jabs have already filled part of the defender's gauge
    // too.
    const float blocker_gauge = duel.fighter(1).gauge;
    // Only the flag of the attack under test is set, so no other move can be chosen in its place.
    Command attack;
    attack.light = c.attack == Attack::light;
    attack.heavy = c.attack == Attack::heavy;
    attack.special = c.attack == Attack::special;
    duel.step({attack, blocker(duel, 1)}, kStep);
    run_until(duel, idle, blocker, [&] { return !duel.hits().empty(); });
    ASSERT_EQ(duel.hits().size(), 1u);
    EXPECT_TRUE(duel.hits().front().blocked);
    EXPECT_NEAR(before - duel.fighter(1).health, c.expected_damage, 1e-4);
    EXPECT_EQ(duel.fighter(1).stance, Stance::block_stun);
    // A blocked blow still adds to the defender's gauge.
    EXPECT_GT(duel.fighter(1).gauge, blocker_gauge);
  }
}

TEST(DuelTest, AJumpClearsAnAttackAimedAtTheGround) {
  Duel duel({FighterStats{}, FighterStats{}}, 1800);
  run_until(duel, close_to(160), idle, [&] { return duel.distance() <= 160; });
  // Both moves start on the same step, so the jump has the heavy blow's whole wind-up to gain
  // height.
  duel.step({Command{.heavy = true}, Command{.jump = true}}, kStep);
  run_until(duel, idle, idle, [&] { return duel.fighter(0).stance != Stance::attacking; });
  EXPECT_FLOAT_EQ(duel.fighter(1).health, kMaxHealth);
  EXPECT_GT(duel.fighter(1).y, 0) << "still in the air when the heavy blow ended";
}

TEST(DuelTest, AJumperStruckOnTheWayUpFallsFromWhereItWasHit) {
  Duel duel({FighterStats{}, FighterStats{}}, 1800);
  run_until(duel, close_to(160), idle, [&] { return duel.distance() <= 160; });
  // The same gap and jump as in the test above, but a light blow, which catches the jumper in the
  // air.
  duel.step({Command{.light = true}, Command{.jump = true}}, kStep);
  // -1 means not struck yet; heights on the stage start at 0.
  float struck_at = -1;
  float highest = 0;
  // 60 steps are 1.2 s, more than a whole jump lasts, so the fall ends within the loop.
  for (int i = 0; i < 60; ++i) {
    duel.step({}, kStep);
    // Keeps the height of the first hit only. From that step on `highest` follows the fighter, and
    // it would pass `struck_at` if the jump went on rising.
    if (struck_at < 0 && !duel.hits().empty()) struck_at = duel.fighter(1).y;
    if (struck_at >= 0) highest = std::max(highest, duel.fighter(1).y);
  }
  ASSERT_GT(struck_at, 0) << "struck in the air";
  EXPECT_LE(highest, struck_at);
  EXPECT_FLOAT_EQ(duel.fighter(1).y, 0) << "and back on the ground";
}

// Each move gives its cues once, in order, on the step it happens: an
// attack's strike when its wind-up is over, a landing when the jump ends.
TEST(DuelTest, EachMoveGivesItsCuesOnTheStepTheyHappen) {
  struct Heard {
    Cue cue;
    Attack attack;
    int step;
  };
  struct Case {
    const char* name;
    Command command;
    bool held;                                    // on every step, not only the first
    std::vector<std::pair<Cue, float>> expected;  // cue and the fight time when its step ends
  };
  const AttackSpec& light = attack_spec(Attack::light);
  const AttackSpec& heavy = attack_spec(Attack::heavy);
  const AttackSpec& special = attack_spec(Attack::special);
  // Rising takes speed / gravity and falling back takes as long again.
  const float airborne = 2 * Duel::kJumpSpeed / Duel::kGravity;  // 0.69 s
  const Case cases[] = {
      {"light", {.light = true}, false, {{Cue::wind_up, kStep}, {Cue::strike, light.startup}}},
      {"heavy", {.heavy = true}, false, {{Cue::wind_up, kStep}, {Cue::strike, heavy.startup}}},
      {"special",
       {.special = true},
       false,
       {{Cue::wind_up, kStep}, {Cue::strike, special.startup}}},
      {"jump", {.jump = true}, false, {{Cue::jump, kStep}, {Cue::land, airborne}}},
      {"walk", {.walk = 1}, true, {}},  // a foot down at every stride: below
      {"block", {.block = true}, true, {{Cue::guard, kStep}}},  // once, as it goes up
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const FighterStats stats{.damage = 1};  // no blow here knocks out
    Duel duel({stats, stats}, 1800);
    // Done for every row, though only the special needs the full gauge, so that all rows start
    // from the same situation.
    run_until(duel, jabber, idle, [&] { return duel.fighter(0).gauge >= kMaxGauge; });
    // Lets the last jab and its stun run out first; otherwise the cues of that jab would be heard
    // among those of the move under test.
    run_until(duel, idle, idle, [&] {
      return duel.fighter(0).stance == Stance::idle && duel.fighter(1).stance == Stance::idle;
    });
    std::vector<Heard> heard;
    for (int step = 0; step < 100; ++step) {
      duel.step({step == 0 || c.held ? c.command : Command{}, {}}, kStep);
      for (const CueEvent& e : duel.cues()) {
        // Side 1 gets empty commands and no row reaches it with a knock-out, so all cues must come
        // from side 0.
        EXPECT_EQ(e.side, 0) << "the other fighter only stood";
        heard.push_back({e.cue, e.attack, step});
      }
    }
    if (c.held && c.command.walk != 0) {
      // Two seconds of walking set a foot down at every stride walked.
      const float stride_seconds = Duel::kStride / stats.speed;
      // 100 steps are 2 s. The count may be off by one, since the walk can end partway through a
      // stride.
      ASSERT_NEAR(static_cast<float>(heard.size()), 100 * kStep / stride_seconds, 1);
      for (std::size_t i = 0; i < heard.size(); ++i) {
        EXPECT_EQ(heard[i].cue, Cue::step);
        if (i > 0) {
          // A foot can only come down on a step, so the time between two feet may differ from the
          // exact stride by up to one step.
          EXPECT_NEAR(static_cast<float>(heard[i].step - heard[i - 1].step) * kStep, stride_seconds,
                      kStep);
        }
      }
      continue;
    }
    ASSERT_EQ(heard.size(), c.expected.size());
    for (std::size_t i = 0; i < heard.size(); ++i) {
      EXPECT_EQ(heard[i].cue, c.expected[i].first) << i;
      // Step 0 ends at 0.02 s, hence the + 1. The slack of three quarters of a step accepts the
      // step nearest the due time and rejects one that is a whole step off: for a strike due at
      // 0.10 s, step 4 passes and step 5 does not.
      EXPECT_NEAR(static_cast<float>(heard[i].step + 1) * kStep, c.expected[i].second,
                  0.75f * kStep)
          << i;
      if (heard[i].cue == Cue::wind_up || heard[i].cue == Cue::strike) {
        EXPECT_EQ(heard[i].attack, duel.fighter(0).attack) << "the attack it belongs to";
      }
    }
  }
}

TEST(DuelTest, TheBlowThatKnocksOutGivesOneFall) {
  Duel duel({FighterStats{}, FighterStats{}}, 1800);
  int falls = 0;
  // Ends on the step that knocks out, after that step's cues have been read.
  for (int i = 0; i < 20000 && !duel.knocked_out(1); ++i) {
    duel.step({jabber(duel, 0), {}}, kStep);
    for (const CueEvent& e : duel.cues()) {
      if (e.cue != Cue::knocked_down) continue;
      ++falls;
      EXPECT_EQ(e.side, 1);
      EXPECT_FLOAT_EQ(duel.fighter(1).health, 0) << "on the step of the last blow";
    }
  }
  ASSERT_TRUE(duel.knocked_out(1));
  // The winner keeps jabbing for 2 s more, and the fighter on the ground must not fall again.
  for (int i = 0; i < 100; ++i) {
    duel.step({jabber(duel, 0), {}}, kStep);
    for (const CueEvent& e : duel.cues()) falls += e.cue == Cue::knocked_down ? 1 : 0;
  }
  EXPECT_EQ(falls, 1);
}

TEST(DuelTest, TheFallenFighterGetsUpAsTheNextRoundStarts) {
  Duel duel({FighterStats{}, FighterStats{}}, 1800);
  // Reads the cues the duel holds at the moment of the call, so it has to be asked before the next
  // step replaces them.
  const auto get_ups = [&duel] {
    std::vector<int> sides;
    for (const CueEvent& e : duel.cues()) {
      if (e.cue == Cue::get_up) sides.push_back(e.side);
    }
    return sides;
  };
  for (int i = 0; i < 20000 && !duel.knocked_out(1); ++i) duel.step({jabber(duel, 0), {}}, kStep);
  ASSERT_TRUE(duel.knocked_out(1));
  duel.step({}, kStep);
  EXPECT_TRUE(get_ups().empty()) << "not while it lies there";
  // start_round() leaves its cues to be read at once, without a step in between.
  duel.start_round();
  EXPECT_EQ(get_ups(), std::vector<int>{1});
  // One step clears the cue, so the same get-up is not reported twice.
  duel.step({}, kStep);
  EXPECT_TRUE(get_ups().empty()) << "heard once";
  duel.start_round();
  EXPECT_TRUE(get_ups().empty()) << "nobody was down";
}

// Where two fighters end up after walking for a while from `from`: they
// never come closer than their bodies allow nor farther apart than the
// screen's edges allow, and never leave the stage; the one walking away is
// the one held.
struct GapCase {
  const char* name;
  // Index 0 is the fighter on the left, index 1 the one on the right.
  std::array<float, 2> from;
  // Given again on every step, so the fighters push against the limit and do not just touch it.
  std::array<Command, 2> commands;
  std::array<float, 2> expected;  // where each stands afterwards
};

TEST(DuelTest, FightersStayBetweenTheClosestAndFarthestGapsOnTheStage) {
  constexpr float kStage = 2200;
  constexpr float kMiddle = kStage / 2;
  // The lowest position a fighter may have; the highest is kStage - kLow.
  constexpr float kLow = Duel::kStageMargin;
  // The sign of `walk` is relative to where the fighter faces: 1 is toward the other, -1 away, for
  // either side.
  const Command away{.walk = -1};
  const Command toward{.walk = 1};
  const Command leap_away{.walk = -1, .jump = true};
  const GapCase cases[] = {
      {"both walk away: held either side of where they met the limit",
       {kMiddle - 100, kMiddle + 100},
       {away, away},
       {kMiddle - Duel::kMaxGap / 2, kMiddle + Duel::kMaxGap / 2}},
      {"one walks away, the other stands its ground",
       {kMiddle - 100, kMiddle + 100},
       {away, Command{}},
       {kMiddle + 100 - Duel::kMaxGap, kMiddle + 100}},
      {"one jumps away at the farthest gap",
       {kMiddle - Duel::kMaxGap, kMiddle},
       {leap_away, Command{}},
       {kMiddle - Duel::kMaxGap, kMiddle}},
      {"one backs into the stage's end with the other after it",
       {kLow + 300, kLow + 500},
       {away, toward},
       {kLow, kLow + Duel::kBodyWidth}},
      {"they walk into each other",
       {kMiddle - 250, kMiddle + 250},
       {toward, toward},
       {kMiddle - Duel::kBodyWidth / 2, kMiddle + Duel::kBodyWidth / 2}},
      {"one walks into the other, who stands in a corner",
       {kStage - kLow - 300, kStage - kLow},
       {toward, Command{}},
       {kStage - kLow - Duel::kBodyWidth, kStage - kLow}},
  };
  for (const GapCase& c : cases) {
    SCOPED_TRACE(c.name);
    Duel duel({FighterStats{}, FighterStats{}}, kStage);
    // Placed through the rules' own steps: from the start marks, both walk
    // to `from` in small steps.
    for (int i = 0; i < 100000; ++i) {
      std::array<Command, 2> walk{};
      for (int side = 0; side < 2; ++side) {
        // The distance left, positive when the target lies in front. On the right, facing -1 at
        // 1200 with a target of 1100, it is (1100 - 1200) * -1 = 100, so the fighter walks
        // forward.
        const float ahead =
            (c.from[side] - duel.fighter(side).x) * static_cast<float>(duel.fighter(side).facing);
        if (std::abs(ahead) > 0.5f) walk[side].walk = ahead > 0 ? 1 : -1;
      }
      if (walk[0].walk == 0 && walk[1].walk == 0) break;
      // The steps are this short because each must move less than the 1 unit around the target
      // that counts as arrived; longer ones could swing past it without end.
      duel.step(walk, 0.001f);
    }
    ASSERT_NEAR(duel.fighter(0).x, c.from[0], 0.5f);
    ASSERT_NEAR(duel.fighter(1).x, c.from[1], 0.5f);
    // 600 steps are 12 s, time to reach the limit and stay pressed against it. The gap and the
    // edges are checked after each step, not just at the end.
    for (int i = 0; i < 600; ++i) {
      duel.step(c.commands, kStep);
      // The small slack is for float rounding when the two are set exactly at the limit.
      ASSERT_GE(duel.distance(), Duel::kBodyWidth - 1e-3f) << "step " << i;
      ASSERT_LE(duel.distance(), Duel::kMaxGap + 1e-3f) << "step " << i;
      for (int side = 0; side < 2; ++side) {
        ASSERT_GE(duel.fighter(side).x, kLow);
        ASSERT_LE(duel.fighter(side).x, kStage - kLow);
      }
    }
    // Wider than the 0.5 allowed for the starting place, since that error can carry over to where
    // they end.
    EXPECT_NEAR(duel.fighter(0).x, c.expected[0], 1.5f);
    EXPECT_NEAR(duel.fighter(1).x, c.expected[1], 1.5f);
    // Still facing as at the start: nobody got past the other.
    EXPECT_EQ(duel.fighter(0).facing, 1);
    EXPECT_EQ(duel.fighter(1).facing, -1);
  }
}

// A blow lands as long as the two centres are no farther apart than its
// reach, which counts to the near side of the other's body.
TEST(DuelTest, ABlowLandsUpToItsReachAndNoFarther) {
  for (const Attack attack : {Attack::light, Attack::heavy}) {
    // Never stepped, only asked for the reach.
    const Duel probe({FighterStats{}, FighterStats{}}, 2200);
    // Positions are the centres, so half a body is added to the blow's own length.
    EXPECT_FLOAT_EQ(probe.reach(0, attack),
                    FighterStats{}.reach * attack_spec(attack).reach_factor + Duel::kBodyWidth / 2);
    // One unit inside the reach must land, one unit outside must miss.
    for (const float beyond : {-1.0f, 1.0f}) {
      SCOPED_TRACE(::testing::Message() << static_cast<int>(attack) << " " << beyond);
      Duel duel({FighterStats{}, FighterStats{}}, 2200);
      // The walk stops at the first gap that is not larger than this. Its very short steps keep
      // the overshoot under 1 unit, or the miss case would end up within reach.
      const float gap = probe.reach(0, attack) + beyond;
      while (duel.distance() > gap) duel.step({Command{.walk = 1}, Command{}}, 0.0005f);
      bool landed = false;
      // The conditional below yields the chosen flag itself and not a copy, so the assignment sets
      // it in `blow`.
      Command blow;
      (attack == Attack::light ? blow.light : blow.heavy) = true;
      duel.step({blow, Command{}}, kStep);
      // 30 steps are 0.6 s in which the blow may land; a hit shows for one step only, so it is
      // remembered in `landed`.
      for (int i = 0; i < 30; ++i) {
        duel.step({}, kStep);
        landed = landed || !duel.hits().empty();
      }
      EXPECT_EQ(landed, beyond < 0);
    }
  }
}

// --- The computer ------------------------------------------------------------

struct ComputerRun {
  std::vector<RoundRecord> records;
  int blocked = 0;  // player 1's blows the computer blocked
  float dealt = 0;  // damage the computer dealt
};

// Plays one round of 30 s with the jabber as side 0 and the computer as side 1. The seeded
// generator is handed to each think() call, so difficulty and seed settle the whole fight.
ComputerRun against_computer(int difficulty, std::uint64_t seed) {
  Random random(seed);
  ComputerPlayer computer(1, computer_profile(difficulty));
  Match match(settings(1, 30));
  ComputerRun out;
  play(match, jabber, [&](const Duel& d, int) {
    // Adds up the blows of the previous step before the computer decides on its next command.
    for (const HitEvent& h : d.hits()) {
      if (h.attacker == 0 && h.blocked) ++out.blocked;
      if (h.attacker == 1) out.dealt += h.damage;
    }
    return computer.think(d, kStep, random);
  });
  out.records = match.records();
  return out;
}

TEST(ComputerPlayerTest, TheSameSeedPlaysTheSameFight) {
  const ComputerRun a = against_computer(2, 7);
  const ComputerRun b = against_computer(2, 7);
  ASSERT_EQ(a.records.size(), 1u);
  ASSERT_EQ(b.records.size(), 1u);
  EXPECT_EQ(a.records[0].winner, b.records[0].winner);
  // Compared exactly and not within a tolerance: the same seed has to repeat the same steps, down
  // to the last bit.
  EXPECT_EQ(a.records[0].time_left, b.records[0].time_left);
  EXPECT_EQ(a.records[0].health, b.records[0].health);
  EXPECT_EQ(a.blocked, b.blocked);
}

TEST(ComputerPlayerTest, AHarderComputerBlocksMoreAndHitsHarder) {
  // Summed over a few seeds, so that one lucky fight decides nothing.
  ComputerRun easy, hard;
  // Both difficulties play the same four seeds, and only the totals are compared.
  for (std::uint64_t seed = 1; seed <= 4; ++seed) {
    const ComputerRun e = against_computer(kLowestDifficulty, seed);
    const ComputerRun h = against_computer(kHighestDifficulty, seed);
    easy.blocked += e.blocked;
    easy.dealt += e.dealt;
    hard.blocked += h.blocked;
    hard.dealt += h.dealt;
  }
  EXPECT_GT(hard.blocked, easy.blocked);
  EXPECT_GT(hard.dealt, easy.dealt);
}

}  // namespace
}  // namespace wf::fight
