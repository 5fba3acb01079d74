/*
 * Runs a fight as rounds over one Duel. step() adds to the phase timer and moves from intro to
 * fighting to round_over and back to intro, until a majority or the last round leads to over,
 * which step() does not leave. end_round() and end_now() both write a record and settle the
 * winner. Winners are 0 for a draw, else 1 or 2, while duel sides count from 0.
 */
#include "wf/fight/match.h"

#include <algorithm>

namespace wf::fight {

namespace {
MatchSettings checked(MatchSettings s) {
  s.rounds = std::max(1, s.rounds);
  // set_clock() and end_now() clamp to 0..round_time, and std::clamp needs an upper bound that is
  // not below the lower one.
  s.round_time = std::max(0.0f, s.round_time);
  return s;
}
}  // namespace

Match::Match(const MatchSettings& settings)
    : settings_(checked(settings)),
      duel_(settings_.fighters, settings_.stage_width),
      clock_(settings_.round_time) {
  duel_.set_practice(settings_.practice);
}

void Match::enter(MatchPhase phase) {
  phase_ = phase;
  phase_time_ = 0;
}

void Match::step(const std::array<Command, 2>& commands, float dt) {
  phase_time_ += dt;
  switch (phase_) {
    case MatchPhase::intro:
      duel_.step({}, dt);
      if (reached(phase_time_, settings_.intro_seconds, dt)) enter(MatchPhase::fighting);
      break;
    case MatchPhase::fighting: {
      duel_.step(commands, dt);
      // Practice leaves before the clock and the knock-out test, so step() does not end its round.
      if (settings_.practice) {
        refill_health(dt);
        break;
      }
      clock_ = std::max(0.0, clock_ - dt);
      const bool down1 = duel_.knocked_out(0);
      const bool down2 = duel_.knocked_out(1);
      if (down1 || down2) {
        // At least one side is down here, so equal flags mean a double knock-out, a draw. Testing
        // this before the clock lets a blow on the last tick count as a knock-out.
        end_round(down1 == down2 ? 0 : (down2 ? 1 : 2), true);
      } else if (reached(0, clock_, dt)) {
        clock_ = 0;
        const float h1 = duel_.fighter(0).health;
        const float h2 = duel_.fighter(1).health;
        end_round(h1 == h2 ? 0 : (h1 > h2 ? 1 : 2), false);
      }
      break;
    }
    case MatchPhase::round_over:
      duel_.step({}, dt);
      if (reached(phase_time_, settings_.round_over_seconds, dt)) {
        ++round_;
        clock_ = settings_.round_time;
        duel_.start_round();
        enter(MatchPhase::intro);
      }
      break;
    case MatchPhase::over:
      duel_.step({}, dt);  // the fallen one comes to rest
      break;
  }
}

void Match::refill_health(float dt) {
  for (int side = 0; side < 2; ++side) {
    float& since = since_blow_[static_cast<std::size_t>(side)];
    const bool hurt = std::any_of(duel_.hits().begin(), duel_.hits().end(),
                                  [side](const HitEvent& hit) { return hit.attacker != side; });
    // The count keeps growing after a refill, so health is restored on later steps too, until the
    // next blow resets it.
    since = hurt ? 0 : since + dt;
    if (since >= kRefillSeconds) duel_.restore_health(side);
  }
}

void Match::end_round(int winner, bool knock_out) {
  records_.push_back(
      {winner, knock_out, clock(), {duel_.fighter(0).health, duel_.fighter(1).health}});
  if (winner != 0) ++wins_[winner - 1];
  const bool majority = wins_[0] >= rounds_to_win() || wins_[1] >= rounds_to_win();
  // Draws use up rounds: win, draw, draw in a three-round match gives 1 to 0, and winner 1.
  if (majority || static_cast<int>(records_.size()) >= settings_.rounds) {
    winner_ = wins_[0] == wins_[1] ? 0 : (wins_[0] > wins_[1] ? 1 : 2);
    enter(MatchPhase::over);
  } else {
    enter(MatchPhase::round_over);
  }
}

void Match::set_clock(float seconds) {
  if (phase_ != MatchPhase::over) clock_ = std::clamp(seconds, 0.0f, settings_.round_time);
}

void Match::end_now(int winner, float time_left) {
  if (phase_ == MatchPhase::over) return;
  winner = std::clamp(winner, 0, 2);
  clock_ = std::clamp(time_left, 0.0f, settings_.round_time);
  records_.push_back({winner, false, clock(), {duel_.fighter(0).health, duel_.fighter(1).health}});
  if (winner != 0) wins_[winner - 1] = std::max(wins_[winner - 1], rounds_to_win());
  winner_ = winner;
  enter(MatchPhase::over);
}

}  // namespace wf::fight
