#include "wf/fight/computer_player.h"

#include <array>
#include <utility>

#include "wf/fight/game_mode.h"

namespace wf::fight {

namespace {
constexpr std::array<ComputerProfile, 5> kProfiles{{
    {0.50f, 0.30f, 0.05f, 0.2f, 0},
    {0.38f, 0.45f, 0.20f, 0.2f, 0},
    {0.28f, 0.60f, 0.35f, 0.2f, 0},
    {0.20f, 0.72f, 0.50f, 0.2f, 0},
    {0.15f, 0.78f, 0.70f, 0.2f, 0},
}};
constexpr float kBlockHold = 0.35f;
constexpr float kRetreatHold = 0.3f;
constexpr float kJumpChance = 0.05f;
// Of the times it does not attack when close, how often it backs off.
constexpr float kRetreatChance = 0.4f;
// Of the times it does not block a blow it saw coming, how often it backs off.
constexpr float kDodgeChance = 0.5f;
// A blow this far beyond its reach still counts as coming its way.
constexpr float kDangerMargin = 1.1f;
// Even the least aggressive computer closes in this often.
constexpr float kBaseApproach = 0.3f;
}  // namespace

ComputerProfile computer_profile(int difficulty) {
  return kProfiles[static_cast<std::size_t>(clamp_difficulty(difficulty))];
}

ComputerPlayer::ComputerPlayer(int side, const ComputerProfile& profile)
    : side_(side), profile_(profile) {}

Command ComputerPlayer::think(const Duel& duel, float dt, Random& random) {
  const FighterState& foe = duel.fighter(1 - side_);
  const bool threat = foe.stance == Stance::attacking && foe.phase != AttackPhase::recovery;
  const bool open = foe.stance == Stance::attacking && foe.phase == AttackPhase::recovery;
  sights_.push_back({threat, open});
  const auto delay_steps = static_cast<std::size_t>(profile_.reaction / dt);
  while (sights_.size() > delay_steps + 1) sights_.pop_front();

  const Sight& seen = sights_.front();
  const bool new_threat = seen.threat && !saw_threat_;
  const bool new_opening = seen.open && !saw_open_;
  saw_threat_ = seen.threat;
  saw_open_ = seen.open;

  pressed_ = {};
  held_left_ -= dt;
  if (held_left_ <= 0) held_ = {};
  until_decision_ -= dt;
  if (until_decision_ <= 0 || new_threat || new_opening) {
    until_decision_ = profile_.reaction;
    decide(duel, seen, random);
  }
  react_to_own_state(duel, random);
  Command out = held_;
  out.light = pressed_.light;
  out.heavy = pressed_.heavy;
  out.special = pressed_.special;
  out.jump = pressed_.jump;
  return out;
}

void ComputerPlayer::react_to_own_state(const Duel& duel, Random& random) {
  const Stance now = duel.fighter(side_).stance;
  const Stance before = std::exchange(last_stance_, now);
  if (now == before) return;
  if (now == Stance::hit_stun && random.value() < profile_.block_chance) {
    held_ = {};
    held_.block = true;
    held_left_ = kBlockHold;
  } else if (before == Stance::block_stun && duel.distance() <= duel.reach(side_, Attack::light) &&
             random.value() < profile_.aggression) {
    pressed_.light = true;
  }
}

void ComputerPlayer::decide(const Duel& duel, const Sight& seen, Random& random) {
  const FighterState& me = duel.fighter(side_);
  const float roll = random.value();
  const float second_roll = random.value();
  // Where the two stand it knows as it moves; the other's attacks it sees late.
  const float distance = duel.distance();
  const bool in_danger = seen.threat && duel.within_reach(1 - side_, Attack::heavy, kDangerMargin);
  if (held_.block && held_left_ > 0) return;  // keeps its guard up
  held_ = {};
  held_left_ = 0;
  if (in_danger) {
    if (roll < profile_.block_chance) {
      held_.block = true;
      held_left_ = kBlockHold;
    } else if (second_roll < kDodgeChance) {
      held_.walk = -1;
      held_left_ = kRetreatHold;
    }
    return;
  }
  // A patient computer waits out the other's blows beyond their reach and
  // steps into the recovery that follows.
  if (seen.open && roll < profile_.punish) {
    if (distance <= duel.reach(side_, Attack::light)) {
      pressed_.light = true;
    } else {
      held_.walk = 1;
      held_left_ = profile_.reaction;
    }
    return;
  }
  if (seen.threat && roll < profile_.punish) return;
  if (me.gauge >= kMaxGauge && distance <= duel.reach(side_, Attack::special) &&
      roll < profile_.aggression) {
    pressed_.special = true;
    return;
  }
  if (distance <= duel.reach(side_, Attack::light)) {
    if (roll < profile_.aggression) {
      (second_roll < profile_.heavy_share ? pressed_.heavy : pressed_.light) = true;
    } else if (second_roll < kRetreatChance) {
      held_.walk = -1;
      held_left_ = kRetreatHold;
    }
    return;
  }
  if (distance <= duel.reach(side_, Attack::heavy) && roll < profile_.aggression / 2) {
    pressed_.heavy = true;
    return;
  }
  if (roll < kBaseApproach + (1 - kBaseApproach) * profile_.aggression) {
    held_.walk = 1;
    held_left_ = 2 * profile_.reaction;
    pressed_.jump = second_roll < kJumpChance;
  }
}

}  // namespace wf::fight
