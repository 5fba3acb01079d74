#pragma once
// A hostile creature: patrols its waypoints, idles now and then, rests when
// tired, and once its sensor sees the player roars, chases and attacks. Its
// attack clips hurt the player through ApplyDamage; a dead player is fed on
// until it stands up again.
// Hits on its body parts lower `health`; at zero it falls as a rag doll.
//
// Decisions run in the routine "FSMach", one step per frame; each physics
// step stops or resumes the agent, checks for death and writes the animation
// parameters "Speed", "Aggressive", "AttackId" and "Resting". Each enable
// starts the patrol with one instance of the routine, replacing any earlier
// one, so every countdown advances once per frame.

#include <optional>
#include <vector>

#include "wf/animation/state_machine.h"
#include "wf/audio/audio_source.h"
#include "wf/core/asset.h"
#include "wf/core/component.h"
#include "wf/core/field_codec.h"
#include "wf/core/math.h"
#include "wf/core/reflect.h"
#include "wf/navigation/nav_agent.h"
#include "wf/physics/collider.h"
#include "wf/physics/rigid_body.h"

namespace game {

class EnemySences;
class LocomotionPlayer;

class Enemy : public wf::Component {
 public:
  WF_COMPONENT_TYPE(Enemy)

  enum class State { Idle = 0, Patrol = 1, Attack = 2, Aggro = 3, Feed = 4, Rest = 5 };

  std::vector<wf::Ref<wf::physics::Collider>> ragDallColliders;  // switched on at death
  std::vector<wf::Ref<wf::physics::RigidBody>> rigidBodies;      // made dynamic at death
  std::vector<wf::Asset<wf::audio::Sound>> aggroSound;           // one per roar
  std::vector<wf::Asset<wf::audio::Sound>> hitSound;             // one per body hit
  std::vector<wf::Asset<wf::audio::Sound>> m_FootstepSoundsGround;
  std::vector<wf::ObjectRef> waypoint;  // the patrol, in index order
  wf::ObjectRef restPoint;
  wf::Asset<wf::audio::Sound> feedingSound;
  float health = 0;         // at or below 0 the creature dies
  float idlingTime = 3;     // seconds left of the current idle
  float idleTimeReset = 3;  // the idle length last drawn
  int currentWaypoint = 0;
  float fatigue = 0;  // seconds of tiredness; rest starts at 20
  bool canRest = false;
  bool feeding = false;
  bool aggro = false;  // from the roar until the attack starts
  bool alive = true;
  bool idling = false;  // the agent is stopped and no destination is set
  State state = State::Idle;

  void on_enable() override;
  void on_start() override;
  void on_physics_step() override;

  // Entry points of the creature's clips and of its body parts.
  void SwitchToAttack();
  void Die();
  void EnemySounds();
  void ApplyDamage(float dmg);
  // What a player felled by its blows is told.
  static constexpr const char* kKillMessage = "Killed by a creature";
  void footStep();

  // A body part was struck and moves at `part_velocity` from the blow: at
  // death the whole rag doll turns dynamic at the velocity of the part last
  // struck (without a strike each part keeps the velocity of its own motion).
  void part_struck(wf::vec3 part_velocity) { struck_velocity = part_velocity; }

  // The player stands again: a creature feeding on it returns to its patrol.
  // The feeding step calls it once the player is alive again.
  void player_respawned();

  // What the next animation parameters will be (the routine's own state).
  int speed_parameter() const { return speed; }
  int attack_parameter() const { return attackID; }
  bool resting_parameter() const { return resting; }

 private:
  // Looks up the creature's own parts and the player; changes nothing else.
  void fetch_references();
  // Sets the state to Patrol and (re)starts the one routine.
  void start_patrol();
  wf::Routine FSMach();
  void Idle();
  void Patrol();
  void Attack();
  void Aggro();
  void Feed();
  void Rest();
  void Moving();
  // The sighting check shared by Patrol and Idle.
  void look_for_player();
  // The fatigue shared by Patrol and Idle.
  void tire();
  void play(const std::vector<wf::Asset<wf::audio::Sound>>& sounds);
  float distance_to_player() const;
  wf::vec3 player_position() const;
  void set_agent_speed(float value);

  wf::Ref<wf::navigation::NavAgent> agent;
  wf::Ref<wf::audio::AudioSource> m_AudioSource;
  float attackTime = 1;
  float attackTimeReset = 1;
  int speed = 6;
  int attackID = 0;
  float timer = 1;
  float timeCheck = 0;
  bool resting = false;
  wf::Ref<EnemySences> mySences;
  wf::Ref<wf::audio::AudioSource> source;
  wf::Ref<LocomotionPlayer> playerScript;
  wf::Ref<wf::animation::AnimationStateMachine> _animator;
  wf::ObjectRef Player;
  wf::vec3 target{0, 0, 0};
  wf::vec3 moveDirection{0, 0, 0};
  wf::vec3 lookDirection{0, 0, 0};
  std::optional<wf::vec3> struck_velocity;
  wf::RoutineHandle routine;
};

WF_ENUM_NAMES(Enemy::State, "Idle", "Patrol", "Attack", "Aggro", "Feed", "Rest");

}  // namespace game
