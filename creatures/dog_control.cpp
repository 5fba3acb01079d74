#include "creatures/dog_control.h"

#include "wf/core/engine.h"
#include "wf/core/object.h"

namespace game {

void DogControl::describe(wf::TypeBuilder<DogControl>& t) {
  t.field("state", &DogControl::state);
  t.field("idling", &DogControl::idling);
  t.field("speed", &DogControl::speed);
  t.routine("FSMach", &DogControl::FSMach);
}
WF_REGISTER_COMPONENT(DogControl);

void DogControl::on_start() {
  agent = get_component<wf::navigation::NavAgent>();
  animator = get_component<wf::animation::AnimationStateMachine>();
  Player = wf::engine().find_with_tag("Player");
  state = State::Follow;
  start_routine("FSMach");
  idling = true;
  // Set after the routine is started, so the dog waits for a call.
  state = State::Idle;
}

wf::Routine DogControl::FSMach() {
  while (alive) {
    if (state == State::Follow) {
      Follow();
    } else if (state == State::Idle) {
      Idle();
    }
    co_await wf::next_frame();
  }
}

void DogControl::Idle() {
  speed = agent && agent->velocity() != wf::vec3(0) ? 3.0f : 0.0f;
  // Setting the flag again below uses up the call, so one call starts one pursuit.
  if (!idling) state = State::Follow;
  idling = true;
}

void DogControl::Follow() {
  if (agent) agent->set_destination(target);
  if (!Player) return;  // nobody to follow
  target = Player->transform().position();
  const float d = glm::distance(transform().position(), target);
  // Once walking it comes on to 3 units, so that it does not sit and rise
  // again at every step of a walking player.
  walking = d >= 5 || (walking && d >= 3);
  if (walking) {
    speed = 3;
    if (agent) agent->set_speed(3);
  } else {
    speed = 0;
  }
  // Near the player it sits, and a sitting dog does not slide on.
  if (agent && speed == 0 && !agent->stopped()) agent->stop();
  if (agent && speed > 0 && agent->stopped()) agent->resume();
  if (d > 10) {
    speed = 6;
    if (agent) agent->set_speed(6);
  }
  if (d > 20) state = State::Idle;
}

void DogControl::on_physics_step() {
  if (animator) animator->set_float("Speed", speed);
}

}  // namespace game
