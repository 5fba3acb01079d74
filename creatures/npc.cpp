/*
 * Walks a villager between places and shows its work through the animator. Follow steers to
 * occupationCurrent, DoAction draws the working time and raises the flag of the place, and Idle
 * counts that time down before drawing the next place. Talk breaks into this cycle and leaves it
 * through DoAction. The steps keep their results in fields, which on_physics_step copies to the
 * animator's parameters.
 */
#include "creatures/npc.h"

#include "creatures/facing.h"
#include "wf/core/engine.h"
#include "wf/core/log.h"
#include "wf/core/object.h"

namespace game {

void NPC::describe(wf::TypeBuilder<NPC>& t) {
  t.field("state", &NPC::state);
  t.field("occupationA", &NPC::occupationA);
  t.field("occupationB", &NPC::occupationB);
  t.field("occupationC", &NPC::occupationC);
  t.field("occupationD", &NPC::occupationD);
  t.field("occupationCurrent", &NPC::occupationCurrent);
  t.field("prevOccupation", &NPC::prevOccupation);
  t.field("occupationArr", &NPC::occupationArr);
  t.field("idling", &NPC::idling);
  t.field("talking", &NPC::talking);
  t.field("gravity", &NPC::gravity);
  t.field("speed", &NPC::speed);
  t.field("idlingTime", &NPC::idlingTime);
  t.field("idleTimeReset", &NPC::idleTimeReset);
  t.field("timeForWorkMin", &NPC::timeForWorkMin);
  t.field("timeForWorkMax", &NPC::timeForWorkMax);
  t.routine("FSMach", &NPC::FSMach);
}
WF_REGISTER_COMPONENT(NPC);

namespace {
float frame_time() {
  return wf::engine().time().delta();
}
}  // namespace

// Any letter other than the capitals A to D gives false.
bool NPC::action_flag(char place) const {
  switch (place) {
    case 'A':
      return doingActionA;
    case 'B':
      return doingActionB;
    case 'C':
      return doingActionC;
    case 'D':
      return doingActionD;
    default:
      return false;
  }
}

void NPC::on_start() {
  // The first walk goes to occupationC, whatever occupationCurrent held before.
  occupationCurrent = occupationC;
  animator = get_component<wf::animation::AnimationStateMachine>();
  charContrl = get_component<wf::physics::CharacterController>();
  Player = wf::engine().find_with_tag("Player");
  state = State::Follow;
  start_routine("FSMach");
}

wf::Routine NPC::FSMach() {
  while (alive) {
    switch (state) {
      case State::Idle:
        Idle();
        break;
      case State::Follow:
        Follow();
        break;
      case State::DoAction:
        DoAction();
        break;
      case State::Talk:
        Talk();
        break;
    }
    co_await wf::next_frame();
  }
}

void NPC::Idle() {
  // Makes Moving return early; it must be cleared again before the villager can walk.
  idling = true;
  speed = 0;
  if (idlingTime > 0) idlingTime -= frame_time();
  if (idlingTime < 0) idlingTime = 0;
  if (idlingTime != 0) return;
  doingActionA = false;
  doingActionB = false;
  if (occupationArr.empty()) return;  // nowhere to go next: keep working here
  // The upper bound is excluded, so a list of 4 places gives an index from 0 to 3.
  const int pick = wf::engine().random().range(0, static_cast<int>(occupationArr.size()));
  occupationCurrent = occupationArr[static_cast<std::size_t>(pick)];
  if (animator) animator->set_root_motion(false);
  // If the draw gives the same place again, state and countdown stay as they are, and since the
  // countdown is still 0 the next frame draws again. With no other place in the list the villager
  // stays here.
  if (occupationCurrent != prevOccupation) {
    state = State::Follow;
    idling = false;
    idlingTime = idleTimeReset;
  }
}

void NPC::Follow() {
  doingActionA = doingActionB = doingActionC = doingActionD = false;
  if (!occupationCurrent) return;  // the place is gone: wait where it stands
  const wf::Transform& place = occupationCurrent->transform();
  target = place.position();
  // Uses the speed left by the previous step. After work that is 0, so the first frame only turns
  // the villager and the walk begins on the next.
  Moving();
  if (glm::distance(transform().position(), place.position()) < 1) {
    speed = 0;
    transform().set_position(place.position());
    transform().set_rotation(place.rotation());
    state = State::DoAction;
  } else {
    speed = 3;
  }
}

void NPC::Moving() {
  if (idling) return;
  const float dt = frame_time();
  moveDirection = transform().forward();
  // The direction is rebuilt from forward each frame, so the fall does not build up. With gravity
  // 10 and a frame of 0.02 s the downward part is 10 * 10 * 0.02 = 2, which at speed 3 means 6
  // units per second. At speed 0 there is no fall either.
  moveDirection.y -= 10 * gravity * dt;
  if (charContrl) charContrl->move(moveDirection * speed * dt);
  // Taken after the move, from the new position. Without the vertical part the villager stays
  // upright when the place lies higher or lower.
  lookDirection = flat(target - transform().position());
  turn_toward(transform(), lookDirection, 3 * dt);
}

// Also entered when a talk ends, so the villager then gets a newly drawn working time rather than
// the rest of the old one.
void NPC::DoAction() {
  wf::log::info("ACTION!");
  idlingTime = wf::engine().random().range(timeForWorkMin, timeForWorkMax);
  idleTimeReset = idlingTime;
  prevOccupation = occupationCurrent;
  // These are separate tests, not a chain: one object assigned to two of the places raises both
  // flags.
  if (occupationCurrent == occupationA) {
    doingActionA = true;
    state = State::Idle;
  }
  if (occupationCurrent == occupationB) {
    doingActionB = true;
    if (animator) animator->set_root_motion(true);
    state = State::Idle;
  }
  if (occupationCurrent == occupationC) {
    doingActionC = true;
    state = State::Idle;
  }
  if (occupationCurrent == occupationD) {
    doingActionD = true;
    state = State::Idle;
  }
}

void NPC::Talk() {
  // Without a player the last target is kept.
  if (Player) target = Player->transform().position();
  lookDirection = flat(target - transform().position());
  turn_toward(transform(), lookDirection, 3 * frame_time());
  // talking is still false only on the first step of a talk, so the trigger fires once per talk
  // and not on each frame.
  if (!talking && animator) animator->set_trigger("Talk");
  talking = true;
  if (glm::distance(transform().position(), target) > 5) {
    talking = false;
    idling = false;
    state = State::DoAction;
  }
}

void NPC::on_physics_step() {
  if (!animator) return;
  animator->set_float("movingSpeed", speed);
  animator->set_bool("ActionA", doingActionA);
  animator->set_bool("ActionB", doingActionB);
  animator->set_bool("ActionC", doingActionC);
  animator->set_bool("ActionD", doingActionD);
  animator->set_bool("Talk", talking);
}

}  // namespace game
