/*
 * Runs the rules of a round between two fighters in fixed steps, without drawing or playing
 * anything. Each step takes one command per side, lets fighters who are free start a move, runs
 * timers and jumps, judges blows, then corrects positions and facing. These stages all change the
 * same two fighter states in place, so their order matters. What happened is left in the hit and
 * cue lists, which the next step clears, so a caller must read them before stepping again.
 */
#include "wf/fight/duel.h"

#include <algorithm>
#include <cmath>

namespace wf::fight {

namespace {
// Absorbs the float error of adding up fixed steps (0.07 s in 0.02 s steps).
constexpr float kTimerTolerance = 1e-5f;

// A light blow's stun ends just before the attacker's next one could land,
// so jabs alone never lock the other fighter down; every blocked blow leaves
// its attacker open for a moment.
constexpr AttackSpec kLight{0.06f, 0.04f, 0.12f, 1.0f, 1.0f, 0.20f, 0.06f, 8, 0, 8, 3, 5, 4};
constexpr AttackSpec kHeavy{0.18f, 0.08f, 0.30f, 2.2f, 1.2f, 0.38f, 0.20f, 60, 0, 12, 4, 7, 5};
constexpr AttackSpec kSpecial{0.12f, 0.18f, 0.40f, 4.0f, 1.6f, 0.60f, 0.30f,
                              110,   0.25f, 0,     0,    10,   6};

// After a landed blow both fighters freeze this long; after a blocked one,
// half as long.
constexpr float kLightFreeze = 0.05f;
constexpr float kHeavyFreeze = 0.1f;
constexpr float kSpecialFreeze = 0.16f;

// A fighter in any other stance is committed: commands are ignored and it does not turn until a
// timer, a landing or a new round frees it.
bool can_act(Stance stance) {
  return stance == Stance::idle || stance == Stance::walking || stance == Stance::blocking;
}

// Loads only the startup time; advance adds the later phases as they begin. Clearing connected
// lets the new attack land once.
void start_attack(FighterState& f, Attack attack, int side, std::vector<CueEvent>& cues) {
  f.stance = Stance::attacking;
  f.attack = attack;
  f.phase = AttackPhase::startup;
  f.timer = attack_spec(attack).startup;
  f.connected = false;
  cues.push_back({side, Cue::wind_up, attack});
}
}  // namespace

// The duel does not apply this pause itself; the caller has to hold back its steps. A blocked
// heavy blow gives 0.1 / 2 = 0.05 s, as long as a landed light one.
float freeze_after(const HitEvent& hit) {
  const float full = hit.attack == Attack::light   ? kLightFreeze
                     : hit.attack == Attack::heavy ? kHeavyFreeze
                                                   : kSpecialFreeze;
  return hit.blocked ? full / 2 : full;
}

const AttackSpec& attack_spec(Attack attack) {
  switch (attack) {
    case Attack::light:
      return kLight;
    case Attack::heavy:
      return kHeavy;
    case Attack::special:
      return kSpecial;
  }
  // Reached only by a value outside the three attacks, so that the reference returned is still
  // valid.
  return kLight;
}

// A stage narrower than the minimum is widened, so read the width back from the duel instead of
// relying on the one passed in.
Duel::Duel(const std::array<FighterStats, 2>& stats, float stage_width)
    : stats_(stats), stage_width_(std::max(stage_width, kMinStageWidth)) {
  // Room for every cue and blow a step can hold, so that steps never allocate.
  hits_.reserve(2);
  cues_.reserve(8);
  start_round();
}

void Duel::start_round() {
  const float middle = stage_width_ / 2;
  hits_.clear();
  cues_.clear();
  for (int side = 0; side < 2; ++side) {
    FighterState& f = fighters_[side];
    // The old stance has to be read before the reset below wipes it.
    if (f.stance == Stance::knocked_out) cues_.push_back({side, Cue::get_up, Attack::light});
    // Gauge is the one thing carried from round to round; health, timers and position start
    // afresh.
    const float gauge = f.gauge;
    f = FighterState{};
    f.gauge = gauge;
    f.x = middle + (side == 0 ? -kStartGap / 2 : kStartGap / 2);
    f.facing = side == 0 ? 1 : -1;
  }
}

// Measured from centre to centre, hence the half body added for the one being struck.
float Duel::reach(int side, Attack attack) const {
  return stats_[side].reach * attack_spec(attack).reach_factor + kBodyWidth / 2;
}

// The margin stretches only the blow's own reach, not the half body. With a half body of 20, a
// reach of 120 and a margin of 1.1, the 100 between them becomes 110, so a distance of 130 still
// counts.
bool Duel::within_reach(int side, Attack attack, float margin) const {
  const float body = kBodyWidth / 2;
  return distance() - body <= (reach(side, attack) - body) * margin;
}

float Duel::distance() const {
  return std::abs(fighters_[1].x - fighters_[0].x);
}

void Duel::step(const std::array<Command, 2>& commands, float dt) {
  hits_.clear();
  cues_.clear();
  // Taken before anything moves, so that keep_apart can tell who moved outward.
  const std::array<float, 2> before{fighters_[0].x, fighters_[1].x};
  for (int side = 0; side < 2; ++side) act(side, commands[side], dt);
  // Runs after both have acted, so an attack or jump begun in this step already uses up its first
  // dt here.
  for (int side = 0; side < 2; ++side) advance(side, dt);
  resolve_hits();
  keep_apart(before);
  face_each_other();
}

void Duel::act(int side, const Command& command, float dt) {
  FighterState& f = fighters_[side];
  // The height check matters for a fighter struck in the air: its stun can end, leaving it idle,
  // while it is still falling.
  if (!can_act(f.stance) || f.y > 0) return;
  // The order of these tests is the priority when several buttons come together. A special without
  // a full gauge falls through to the others.
  if (command.special && f.gauge >= kMaxGauge) {
    f.gauge = 0;
    start_attack(f, Attack::special, side, cues_);
  } else if (command.heavy) {
    start_attack(f, Attack::heavy, side, cues_);
  } else if (command.light) {
    start_attack(f, Attack::light, side, cues_);
  } else if (command.jump) {
    f.stance = Stance::airborne;
    f.vy = kJumpSpeed;
    // Walk is relative to facing, so 1 means toward the opponent on either side. The speed is
    // fixed at take-off, and a backward jump gets the full speed that a backward walk does not.
    f.vx = static_cast<float>(std::clamp(command.walk, -1, 1) * f.facing) * stats_[side].speed;
    cues_.push_back({side, Cue::jump, f.attack});
  } else if (command.block) {
    if (f.stance != Stance::blocking) cues_.push_back({side, Cue::guard, f.attack});
    f.stance = Stance::blocking;
  } else if (command.walk != 0) {
    const float share = command.walk > 0 ? 1.0f : kBackwardShare;
    const float moved = stats_[side].speed * share * dt;
    f.x += static_cast<float>((command.walk > 0 ? 1 : -1) * f.facing) * moved;
    const auto strides = [](float walked) { return static_cast<int>(walked / kStride); };
    // A cue falls due when the total walked passes a multiple of the stride: with a stride of 50,
    // going from 48 to 52 turns 0 into 1. Walking backward adds to the total too.
    if (strides(f.walked + moved) > strides(f.walked)) cues_.push_back({side, Cue::step, f.attack});
    f.walked += moved;
    f.stance = Stance::walking;
  } else {
    f.stance = Stance::idle;
  }
}

void Duel::advance(int side, float dt) {
  FighterState& f = fighters_[side];
  // The upward speed catches the step of take-off, when the height is still 0.
  if (f.y > 0 || f.vy > 0) {
    f.vy -= kGravity * dt;
    f.y += f.vy * dt;
    // A fighter struck in mid-air is no longer airborne by stance, so it loses its drift but keeps
    // falling.
    if (f.stance == Stance::airborne) f.x += f.vx * dt;
    if (f.y <= 0) {
      f.y = 0;
      f.vy = 0;
      f.vx = 0;
      if (f.stance == Stance::airborne) f.stance = Stance::idle;
      cues_.push_back({side, Cue::land, f.attack});
    }
  }
  switch (f.stance) {
    case Stance::attacking: {
      const AttackSpec& move = attack_spec(f.attack);
      f.timer -= dt;
      // What a timer overshoots is carried into the next phase, so rounding to whole steps does
      // not add up. With 0.01 s left and a 0.02 s step, a following phase of 0.04 s starts at 0.03
      // s.
      while (f.stance == Stance::attacking && f.timer <= kTimerTolerance) {
        if (f.phase == AttackPhase::startup) {
          f.phase = AttackPhase::active;
          f.timer += move.active;
          cues_.push_back({side, Cue::strike, f.attack});
        } else if (f.phase == AttackPhase::active) {
          f.phase = AttackPhase::recovery;
          f.timer += move.recovery;
        } else {
          f.stance = Stance::idle;
          f.timer = 0;
        }
      }
      break;
    }
    case Stance::hit_stun:
    case Stance::block_stun:
      f.timer -= dt;
      if (f.timer <= kTimerTolerance) {
        f.stance = Stance::idle;
        f.timer = 0;
      }
      break;
    default:
      break;
  }
}

void Duel::resolve_hits() {
  // Both sides are judged before either is changed, so simultaneous attacks trade.
  for (int side = 0; side < 2; ++side) {
    const FighterState& a = fighters_[side];
    const FighterState& d = fighters_[1 - side];
    // The connected flag keeps an attack to one hit, though its active phase can span several
    // steps.
    if (a.stance != Stance::attacking || a.phase != AttackPhase::active || a.connected) continue;
    if (d.stance == Stance::knocked_out || d.y > kHitHeight) continue;
    // Signed along the attacker's facing: at 300 facing right, a target at 280 gives -20 and is
    // missed.
    const float ahead = (d.x - a.x) * static_cast<float>(a.facing);
    if (ahead <= 0 || ahead > reach(side, a.attack)) continue;
    // Only the blocking stance, turned toward the attacker, blocks; being in block stun does not
    // count.
    const bool blocked = d.stance == Stance::blocking && d.facing == -a.facing;
    const AttackSpec& move = attack_spec(a.attack);
    const float full = stats_[side].damage * move.damage_factor;
    hits_.push_back({side, a.attack, blocked, blocked ? full * move.chip : full});
  }
  for (const HitEvent& hit : hits_) {
    FighterState& a = fighters_[hit.attacker];
    FighterState& d = fighters_[1 - hit.attacker];
    const AttackSpec& move = attack_spec(hit.attack);
    a.connected = true;
    a.gauge =
        std::min(kMaxGauge, a.gauge + (hit.blocked ? move.gauge_on_block : move.gauge_on_hit));
    d.gauge = std::min(kMaxGauge,
                       d.gauge + (hit.blocked ? move.gauge_when_blocking : move.gauge_when_hit));
    constexpr float kPracticeSliver = 1;
    // In practice health stops at 1, so the knock-out below cannot happen there.
    d.health = std::max(practice_ ? kPracticeSliver : 0.0f, d.health - hit.damage);
    d.x += static_cast<float>(a.facing) * move.push;
    // Struck on the way up, it rises no higher: it falls from where it was hit.
    d.vy = std::min(d.vy, 0.0f);
    if (d.health <= 0) {
      d.stance = Stance::knocked_out;
      d.timer = 0;
      cues_.push_back({1 - hit.attacker, Cue::knocked_down, hit.attack});
    } else {
      // Replacing the stance and timer also cuts short whatever attack the struck fighter had
      // begun.
      d.stance = hit.blocked ? Stance::block_stun : Stance::hit_stun;
      d.timer = hit.blocked ? move.block_stun : move.hit_stun;
    }
  }
}

void Duel::keep_apart(const std::array<float, 2>& before) {
  const float low = kStageMargin;
  const float high = stage_width_ - kStageMargin;
  const int left_side = fighters_[0].x <= fighters_[1].x ? 0 : 1;
  FighterState& left = fighters_[left_side];
  FighterState& right = fighters_[1 - left_side];
  left.x = std::clamp(left.x, low, high);
  right.x = std::clamp(right.x, low, high);
  // Too far apart: those who moved outward this step are held back, each by
  // its share of the outward moves (walking away, a jump, a blow's push).
  if (const float excess = right.x - left.x - kMaxGap; excess > 0) {
    const float out_left = std::max(0.0f, before[left_side] - left.x);
    const float out_right = std::max(0.0f, right.x - before[1 - left_side]);
    const float out = out_left + out_right;
    // If they moved out by 6 and 2 and are 10 too far apart, they are pulled back 7.5 and 2.5.
    // When neither moved outward, they share it equally.
    const float left_share = out > 0 ? out_left / out : 0.5f;
    left.x += excess * left_share;
    right.x -= excess * (1 - left_share);
  }
  // Height is not looked at, so a jumper is pushed aside as well. With bodies 60 wide and centres
  // 40 apart, each gives way by 10.
  const float overlap = kBodyWidth - (right.x - left.x);
  if (overlap <= 0) return;
  left.x -= overlap / 2;
  right.x += overlap / 2;
  // Against an end of the stage the other one gives way.
  if (left.x < low) {
    left.x = low;
    right.x = low + kBodyWidth;
  } else if (right.x > high) {
    right.x = high;
    left.x = high - kBodyWidth;
  }
}

// Fighters in the middle of an attack or jump keep their direction even if the other passes them,
// and resolve_hits judges by it. At equal positions there is no side to turn to, so both stay as
// they are.
void Duel::face_each_other() {
  const float dx = fighters_[1].x - fighters_[0].x;
  if (dx == 0) return;
  const int toward = dx > 0 ? 1 : -1;
  if (can_act(fighters_[0].stance)) fighters_[0].facing = toward;
  if (can_act(fighters_[1].stance)) fighters_[1].facing = -toward;
}

}  // namespace wf::fight
