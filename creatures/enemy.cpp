/*
 * Drives a hostile creature as a state machine. On enable the references are fetched before the
 * routine starts, and the routine then runs one state method per frame. These methods leave their
 * results in shared fields: target feeds Moving, while idling, speed, aggro, attackID and resting
 * wait for the physics step, which acts on the agent and the animator. That step also calls Die
 * once health has run out, and clearing alive ends the routine.
 */
#include "creatures/enemy.h"

#include "creatures/enemy_sences.h"
#include "creatures/facing.h"
#include "exploration/footstep_choice.h"
#include "exploration/locomotion_player.h"
#include "exploration/player_death.h"
#include "wf/core/engine.h"
#include "wf/core/object.h"
#include "wf/physics/character_controller.h"

namespace game {

void Enemy::describe(wf::TypeBuilder<Enemy>& t) {
  t.field("ragDallColliders", &Enemy::ragDallColliders);
  t.field("rigidBodies", &Enemy::rigidBodies);
  t.field("aggroSound", &Enemy::aggroSound);
  t.field("hitSound", &Enemy::hitSound);
  t.field("m_FootstepSoundsGround", &Enemy::m_FootstepSoundsGround);
  t.field("waypoint", &Enemy::waypoint);
  t.field("restPoint", &Enemy::restPoint);
  t.field("feedingSound", &Enemy::feedingSound);
  t.field("health", &Enemy::health);
  t.field("idlingTime", &Enemy::idlingTime);
  t.field("idleTimeReset", &Enemy::idleTimeReset);
  t.field("currentWaypoint", &Enemy::currentWaypoint);
  t.field("fatigue", &Enemy::fatigue);
  t.field("canRest", &Enemy::canRest);
  t.field("feeding", &Enemy::feeding);
  t.field("aggro", &Enemy::aggro);
  t.field("alive", &Enemy::alive);
  t.field("idling", &Enemy::idling);
  t.field("state", &Enemy::state);
  t.method("SwitchToAttack", &Enemy::SwitchToAttack);
  t.method("Die", &Enemy::Die);
  t.method("EnemySounds", &Enemy::EnemySounds);
  t.method("ApplyDamage", &Enemy::ApplyDamage);
  t.method("footStep", &Enemy::footStep);
  t.routine("FSMach", &Enemy::FSMach);
}
WF_REGISTER_COMPONENT(Enemy);

namespace {
float frame_time() {
  return wf::engine().time().delta();
}
float since_start() {
  return static_cast<float>(wf::engine().time().since_start());
}
// Inclusive bounds, as the creature's draws are stated.
int draw(int low, int high) {
  return wf::engine().random().range(low, high + 1);
}
}  // namespace

// --- Enable and start ---------------------------------------------------------

void Enemy::fetch_references() {
  _animator = get_component<wf::animation::AnimationStateMachine>();
  mySences = get_component<EnemySences>();
  source = get_component<wf::audio::AudioSource>();
  agent = get_component<wf::navigation::NavAgent>();
  Player = wf::engine().find_with_tag("Player");
  playerScript = Player ? Player->get_component<LocomotionPlayer>() : nullptr;
  rigidBodies.clear();
  for (wf::physics::RigidBody* body : object().get_components_in_children<wf::physics::RigidBody>())
    rigidBodies.emplace_back(body);
}

void Enemy::start_patrol() {
  state = State::Patrol;
  // One routine at a time: a re-enable replaces the one already stepping.
  stop_routine(routine);
  routine = start_routine(FSMach());
}

void Enemy::on_enable() {
  fetch_references();
  start_patrol();
}

void Enemy::on_start() {
  m_AudioSource = get_component<wf::audio::AudioSource>();
}

// --- The routine ----------------------------------------------------------------

wf::Routine Enemy::FSMach() {
  while (alive) {
    // A state set inside a method takes effect on the next frame; the rest of the current method
    // still runs.
    switch (state) {
      case State::Idle:
        Idle();
        break;
      case State::Patrol:
        Patrol();
        break;
      case State::Attack:
        Attack();
        break;
      case State::Aggro:
        Aggro();
        break;
      case State::Feed:
        Feed();
        break;
      case State::Rest:
        Rest();
        break;
    }
    co_await wf::next_frame();
  }
}

void Enemy::Moving() {
  if (!idling && agent) agent->set_destination(target);
}

void Enemy::look_for_player() {
  if (mySences && mySences->playerInSight) {
    idling = false;
    state = State::Aggro;
    play(aggroSound);
  }
}

void Enemy::tire() {
  if (!canRest) return;
  fatigue += frame_time();
  if (fatigue >= 20) {
    // Idle leaves idling set, and while it is set Moving sends no destination, so the walk to the
    // rest point would not begin. Without a rest point the previous target stands.
    idling = false;
    if (restPoint) target = restPoint->transform().position();
    state = State::Rest;
  }
}

void Enemy::Patrol() {
  Moving();
  speed = 1;
  set_agent_speed(0.1f);
  look_for_player();
  if (currentWaypoint < static_cast<int>(waypoint.size())) {
    // An emptied slot counts as a point where the creature already stands.
    const wf::ObjectRef& point = waypoint[static_cast<std::size_t>(currentWaypoint)];
    target = point ? point->transform().position() : transform().position();
    moveDirection = target - transform().position();
    // With three waypoints, coming within 1.5 units of index 2 makes the index 3; the next step
    // takes the else branch and returns to 0, keeping the old target for that frame.
    if (glm::length(moveDirection) < 1.5f) ++currentWaypoint;
  } else {
    currentWaypoint = 0;
  }
  // The limit is drawn anew each frame, so once 5 seconds have passed each further frame may end
  // the interval, and intervals tend to end nearer 5 seconds than 9.
  if (since_start() - timeCheck > static_cast<float>(draw(5, 9))) {
    timeCheck = since_start();
    timer += 1;
  }
  // The timer counts intervals, not seconds: it must exceed a draw of at least 5, so 6 is the
  // lowest count that can end the patrol.
  if (timer > static_cast<float>(draw(5, 9))) {
    state = State::Idle;
    timer = 0;
  }
  tire();
}

void Enemy::Idle() {
  speed = 0;
  idling = true;
  if (idlingTime > 0) idlingTime -= frame_time();
  look_for_player();
  // The clamp makes the exact test below work: 0.01 seconds left minus a 0.016 second frame gives
  // -0.006, which becomes 0 and ends the idle. The length drawn there serves the next idle.
  if (idlingTime < 0) idlingTime = 0;
  if (idlingTime == 0) {
    idling = false;
    state = State::Patrol;
    idlingTime = static_cast<float>(draw(5, 9));
    idleTimeReset = idlingTime;
    speed = 1;
  }
  tire();
}

// Holds the creature still for the roar, since idling makes the physics step stop the agent. This
// method never leaves the state; SwitchToAttack does that.
void Enemy::Aggro() {
  speed = 0;
  idling = true;
  aggro = true;
}

void Enemy::SwitchToAttack() {
  aggro = false;
  state = State::Attack;
}

void Enemy::Attack() {
  idling = false;
  speed = 2;
  set_agent_speed(1);
  target = player_position();
  Moving();
  const float distance = distance_to_player();
  if (distance < 2.5f) {
    speed = 0;
    set_agent_speed(0);
    lookDirection = flat(target - transform().position());
    turn_toward(transform(), lookDirection, 10 * frame_time());
    // Runs only within 2.5 units, so stepping out of reach pauses the countdown instead of
    // restarting it. In reach a new attackID is drawn about once a second and may repeat the last.
    if (attackTime > 0) attackTime -= frame_time();
    if (attackTime < 0) attackTime = 0;
    if (attackTime == 0) {
      attackTime = attackTimeReset;
      attackID = draw(1, 2);
    }
  } else {
    speed = 2;
    set_agent_speed(1);
  }
  if (distance > 30) state = State::Idle;
  if (playerScript && !playerScript->alive) state = State::Feed;
}

void Enemy::Feed() {
  idling = false;
  speed = 1;
  target = player_position();
  if (distance_to_player() < 1) {
    speed = 0;
    lookDirection = flat(target - transform().position());
    turn_toward(transform(), lookDirection, 3 * frame_time());
    // The feeding flag lets the trigger be set once per meal, not on each frame; player_respawned
    // clears it for the next one.
    if (!feeding && _animator) _animator->set_trigger("Feed");
    feeding = true;
    // Once per cycle of the sound: it plays through before it starts again.
    if (source && !source->is_playing()) {
      source->clip = feedingSound;
      source->play();
    }
  }
  // The player stood up again (the world's death rule): back to the patrol.
  if (playerScript && playerScript->alive) player_respawned();
}

void Enemy::Rest() {
  Moving();
  speed = 1;
  if (glm::distance(transform().position(), target) <= 2) {
    resting = true;
    set_agent_speed(0);
  }
  // Fatigue falls from the first step, the walk included, so about 20 seconds after tiring the
  // creature patrols again even if it never reached the point.
  fatigue -= frame_time();
  if (fatigue <= 0) {
    set_agent_speed(0.1f);
    resting = false;
    state = State::Patrol;
  }
}

void Enemy::player_respawned() {
  if (state != State::Feed) return;
  feeding = false;
  if (_animator) _animator->reset_trigger("Feed");
  state = State::Patrol;
}

// --- Physics step ---------------------------------------------------------------

void Enemy::on_physics_step() {
  if (agent) {
    if (idling) {
      agent->stop();
    } else {
      agent->resume();
    }
  }
  // The negated comparison also treats a NaN health as dead. It still holds on later steps, so Die
  // runs repeatedly and has to tolerate that.
  if (!(health > 0)) {
    alive = false;
    Die();
  }
  if (!_animator) return;
  _animator->set_integer("Speed", speed);
  _animator->set_bool("Aggressive", aggro);
  _animator->set_integer("AttackId", attackID);
  if (canRest) _animator->set_bool("Resting", resting);
}

void Enemy::Die() {
  if (agent) agent->stop();
  alive = false;
  if (_animator) _animator->set_enabled(false);
  // The capsule that carried the clips' root motion would prop the body up.
  if (auto* feet = get_component<wf::physics::CharacterController>()) feet->set_enabled(false);
  for (const wf::Ref<wf::physics::Collider>& collider : ragDallColliders) {
    if (collider) collider->set_enabled(true);
  }
  for (const wf::Ref<wf::physics::RigidBody>& body : rigidBodies) {
    if (!body) continue;
    // Only the pass that turns a body dynamic gives it the blow's velocity; on repeated calls a
    // body already dynamic is left to fall undisturbed.
    const bool switching = body->kinematic;
    body->set_kinematic(false);
    if (switching && struck_velocity) body->set_velocity(*struck_velocity);
  }
}

// --- Sounds and the player ------------------------------------------------------

void Enemy::play(const std::vector<wf::Asset<wf::audio::Sound>>& sounds) {
  if (!source || sounds.empty()) return;
  source->clip = sounds[static_cast<std::size_t>(draw(0, static_cast<int>(sounds.size()) - 1))];
  source->play();
}

void Enemy::EnemySounds() {
  play(hitSound);
}

void Enemy::ApplyDamage(float dmg) {
  // The blow reaches less far than the 2.5 units at which attacks start, so a player 2 units away
  // is attacked but takes no harm.
  if (playerScript && distance_to_player() < 1.7f) harm_player(*playerScript, dmg, kKillMessage);
}

void Enemy::footStep() {
  if (m_AudioSource) play_footstep(m_FootstepSoundsGround, *m_AudioSource, wf::engine().random());
}

wf::vec3 Enemy::player_position() const {
  // Without a player this gives the creature's own position, so distance_to_player returns 0;
  // ApplyDamage tests playerScript before relying on the distance.
  return Player ? Player->transform().position() : transform().position();
}

float Enemy::distance_to_player() const {
  return glm::distance(transform().position(), player_position());
}

void Enemy::set_agent_speed(float value) {
  if (agent) agent->set_speed(value);
}

}  // namespace game
