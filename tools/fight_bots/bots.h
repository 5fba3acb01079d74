#pragma once
// Players that stand in for people when measuring the campaign's difficulty.
// Each turns what it sees of a duel into player 1's command, one fixed step
// at a time; the draws come from the engine's seeded random numbers, so a
// seed replays the same fight.
//
//   masher  stands still and taps the light and heavy attack keys at random
//   plain   walks in, attacks, and blocks now and then
//   good    blocks when it sees the other fighter wind up, strikes into the
//           other's recovery, and otherwise keeps the pressure on

#include <deque>
#include <memory>
#include <string_view>

#include "wf/core/random.h"
#include "wf/fight/duel.h"

namespace game::bots {

enum class Skill { masher, plain, good };
inline constexpr Skill kSkills[] = {Skill::masher, Skill::plain, Skill::good};
std::string_view skill_name(Skill skill);

class Bot {
 public:
  virtual ~Bot() = default;
  // This step's command for side 0.
  virtual wf::fight::Command think(const wf::fight::Duel& duel, float dt, wf::Random& random) = 0;
};

std::unique_ptr<Bot> make_bot(Skill skill);

// What a player sees of the other fighter: its state `reaction` seconds ago.
class DelayedSight {
 public:
  explicit DelayedSight(float reaction) : reaction_(reaction) {}
  const wf::fight::FighterState& look(const wf::fight::FighterState& now, float dt);

 private:
  float reaction_;
  std::deque<wf::fight::FighterState> seen_;
};

}  // namespace game::bots
