#pragma once
// A fight of one or more rounds: the round clock, the pauses that open and
// close each round, and who has won how many. A round ends on a knock-out or
// when its clock runs out (more health left wins; equal health is a draw,
// which counts for neither side). The fight ends once a side has won the
// majority of the rounds, or when every round has been fought; then the side
// with more rounds won takes it, and equal counts are a draw.
//
// Winners are player numbers: 1, 2, or 0 for a draw.

#include <array>
#include <vector>

#include "wf/fight/duel.h"

namespace wf::fight {

struct MatchSettings {
  int rounds = 1;
  float round_time = 60;            // seconds on the clock at the start of a round
  float intro_seconds = 1.0f;       // before each round, nobody moves
  float round_over_seconds = 1.5f;  // after each round but the last
  float stage_width = 1800;
  // Training: the clock stands still, nobody is knocked out and a fighter's
  // health fills again kRefillSeconds after the last blow it took, so the
  // round goes on until the player leaves it.
  bool practice = false;
  std::array<FighterStats, 2> fighters{};
};

enum class MatchPhase { intro, fighting, round_over, over };

struct RoundRecord {
  int winner = 0;
  bool knock_out = false;
  float time_left = 0;
  std::array<float, 2> health{};
};

class Match {
 public:
  static constexpr float kRefillSeconds = 1.0f;

  explicit Match(const MatchSettings& settings);

  void step(const std::array<Command, 2>& commands, float dt);
  // Ends the fight at once: `winner` takes it with `time_left` on the clock.
  void end_now(int winner, float time_left);
  // Sets the running round's clock (kept within 0 and the round time).
  void set_clock(float seconds);

  MatchPhase phase() const { return phase_; }
  // Seconds spent in the current phase.
  float phase_time() const { return static_cast<float>(phase_time_); }
  int round() const { return round_; }  // 1-based
  float clock() const { return static_cast<float>(clock_); }
  const Duel& duel() const { return duel_; }
  const MatchSettings& settings() const { return settings_; }
  int wins(int player) const { return wins_[player - 1]; }
  int rounds_to_win() const { return settings_.rounds / 2 + 1; }
  const std::vector<RoundRecord>& records() const { return records_; }
  // Valid once the phase is over.
  int winner() const { return winner_; }
  // The clock when the last round ended.
  float time_left() const { return records_.empty() ? clock() : records_.back().time_left; }

 private:
  void end_round(int winner, bool knock_out);
  void refill_health(float dt);
  void enter(MatchPhase phase);
  // A phase or the clock ends on the step nearest its end.
  bool reached(double elapsed, double end, float dt) const { return elapsed + dt / 2 >= end; }

  MatchSettings settings_;
  Duel duel_;
  MatchPhase phase_ = MatchPhase::intro;
  // Kept in double so that thousands of steps add up to the time they took.
  double phase_time_ = 0;
  int round_ = 1;
  double clock_;
  std::array<int, 2> wins_{0, 0};
  std::vector<RoundRecord> records_;
  int winner_ = 0;
  std::array<float, 2> since_blow_{0, 0};  // practice: seconds since each side was last hurt
};

}  // namespace wf::fight
