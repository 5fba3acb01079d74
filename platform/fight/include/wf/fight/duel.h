#pragma once
// The rules of one round between two fighters standing side by side on a
// stage: walking, jumping, three attacks, blocking, hits, the gauge and the
// knock-out. Plain values stepped at a fixed time step, so the same commands
// always give the same round.
//
// Sides are 0 (player 1, starting on the left) and 1 (player 2). Positions
// are in stage units along the ground line; heights are above the ground.

#include <array>
#include <vector>

namespace wf::fight {

inline constexpr float kMaxHealth = 100;
inline constexpr float kMaxGauge = 100;

// A fighter's own values: walking speed (units per second), the reach of its
// light attack (units from its centre to the near side of the other's body)
// and that attack's damage.
struct FighterStats {
  float speed = 240;
  float reach = 110;
  float damage = 6;
};

// One step's wishes. Attacks, jump and special act on the step they are set;
// walk and block are held.
struct Command {
  int walk = 0;  // +1 toward the opponent, -1 away, 0 stand
  bool jump = false;
  bool light = false;
  bool heavy = false;
  bool block = false;
  bool special = false;  // only with a full gauge
};

enum class Attack { light, heavy, special };
enum class Stance {
  idle,
  walking,
  airborne,
  attacking,
  blocking,
  hit_stun,
  block_stun,
  knocked_out
};
enum class AttackPhase { startup, active, recovery };

struct AttackSpec {
  float startup;         // seconds before it can hit
  float active;          // seconds it can hit
  float recovery;        // seconds after
  float damage_factor;   // times the fighter's damage
  float reach_factor;    // times the fighter's reach
  float hit_stun;        // seconds the defender cannot act after a hit
  float block_stun;      // ... after blocking it
  float push;            // units the defender slides back
  float chip;            // share of the damage that goes through a block
  float gauge_on_hit;    // gauge the attacker gains when it lands
  float gauge_on_block;  // ... when it is blocked
  float gauge_when_hit;  // gauge the defender gains when hit
  float gauge_when_blocking;
};
const AttackSpec& attack_spec(Attack attack);

struct FighterState {
  float x = 0;
  float y = 0;
  float vx = 0;
  float vy = 0;
  int facing = 1;  // +1 looks toward +x
  float health = kMaxHealth;
  float gauge = 0;
  Stance stance = Stance::idle;
  Attack attack = Attack::light;
  AttackPhase phase = AttackPhase::startup;
  float timer = 0;         // seconds left of the current attack phase or stun
  bool connected = false;  // the current attack has already hit or been blocked
  float walked = 0;        // distance walked so far, for the stride
};

struct HitEvent {
  int attacker;
  Attack attack;
  bool blocked;
  float damage;
};

// Seconds both fighters (and the round's clock) stand still after a blow:
// longer for heavier attacks, half as long when it was blocked.
float freeze_after(const HitEvent& hit);

// The moments of a move that a player hears: an attack's wind-up and its
// strike (the first step it can hit), leaving the ground and coming down,
// a foot set down while walking, raising the guard, falling knocked out,
// and getting up again as the next round starts.
enum class Cue { wind_up, strike, jump, land, step, guard, knocked_down, get_up };
struct CueEvent {
  int side;
  Cue cue;
  Attack attack;  // wind-up and strike only
};

class Duel {
 public:
  // Closest two centres come: the two bodies meet, toe to toe. A body
  // reaches half this far from its centre.
  static constexpr float kBodyWidth = 140;
  // Farthest two centres come: the screen's edges hold them, the same on
  // every screen, so that both fighters stay in view on the narrowest one.
  static constexpr float kMaxGap = 580;
  static constexpr float kStageMargin = 50;  // closest a centre comes to an end
  static constexpr float kStartGap = 470;
  static constexpr float kJumpSpeed = 750;
  static constexpr float kGravity = 2166.7f;  // a jump rises 130 units, 0.69 s in the air
  static constexpr float kHitHeight = 83.3f;  // a fighter higher than this is missed
  static constexpr float kBackwardShare = 0.75f;
  static constexpr float kMinStageWidth = 600;
  static constexpr float kStride = 40;  // units walked between one foot down and the other

  Duel(const std::array<FighterStats, 2>& stats, float stage_width);

  // Full health, standing at the start marks; gauges are kept. A fighter
  // that lay knocked out gets up: its cue is among cues() until the next step.
  void start_round();
  void step(const std::array<Command, 2>& commands, float dt);

  // Practice: blows leave at least a sliver of health, so nobody is knocked
  // out, and restore_health() fills a fighter's bar again.
  void set_practice(bool practice) { practice_ = practice; }
  void restore_health(int side) { fighters_[side].health = kMaxHealth; }

  const FighterState& fighter(int side) const { return fighters_[side]; }
  const FighterStats& stats(int side) const { return stats_[side]; }
  float stage_width() const { return stage_width_; }
  // The farthest the two centres can be apart for `side`'s `attack` to land.
  float reach(int side, Attack attack) const;
  // Whether the two are close enough for `side`'s `attack` to land once its
  // reach past the other's body is stretched by `margin` (a wary player
  // keeps a margin over 1).
  bool within_reach(int side, Attack attack, float margin) const;
  float distance() const;
  bool knocked_out(int side) const { return fighters_[side].stance == Stance::knocked_out; }
  // The hits of the last step.
  const std::vector<HitEvent>& hits() const { return hits_; }
  // The cues of the last step, in the order they happened.
  const std::vector<CueEvent>& cues() const { return cues_; }

 private:
  void act(int side, const Command& command, float dt);
  void advance(int side, float dt);
  void resolve_hits();
  // Within the closest and farthest gaps and the stage; `before` is where
  // the two stood at the start of the step.
  void keep_apart(const std::array<float, 2>& before);
  void face_each_other();

  std::array<FighterStats, 2> stats_;
  std::array<FighterState, 2> fighters_;
  float stage_width_;
  bool practice_ = false;
  std::vector<HitEvent> hits_;
  std::vector<CueEvent> cues_;
};

}  // namespace wf::fight
