/*
 * Runs a small state machine in a coroutine, while the frame update separately picks the clip from
 * how fast the agent really moves. Searching hands the agent new random points and ends in a rest
 * or a walk home; the walk home ends in a rest too, and a rest leads back to searching. `idling`
 * arms the rest, so whatever sets State::Idle has to set it as well, or the idle step returns
 * without ever counting down.
 */
#include "creatures/fsm.h"

#include "wf/core/engine.h"
#include "wf/core/object.h"
#include "wf/navigation/navigation_system.h"

namespace game {

void FSM::describe(wf::TypeBuilder<FSM>& t) {
  t.field("speed", &FSM::speed);
  t.field("idleTimeReset", &FSM::idleTimeReset);
  t.field("iamACow", &FSM::iamACow);
  t.field("state", &FSM::state);
  t.routine("FSMach", &FSM::FSMach);
}
WF_REGISTER_COMPONENT(FSM);

namespace {
double since_start() {
  return wf::engine().time().since_start();
}
// Inclusive bounds, as the animal's draws are stated.
int draw(int low, int high) {
  // The range leaves out its upper bound, so the added 1 makes `high` drawable: draw(1, 4) gives 1
  // to 4.
  return wf::engine().random().range(low, high + 1);
}
}  // namespace

void FSM::on_create() {
  homePosition = transform().position();
}

void FSM::on_start() {
  agent = get_component<wf::navigation::NavAgent>();
  clips = get_component<wf::animation::ClipPlayer>();
  state = State::Search;
  timeCheck = since_start();
  start_routine("FSMach");
  if (agent) agent->set_destination(target);
}

wf::Routine FSM::FSMach() {
  while (alive) {
    switch (state) {
      case State::Idle:
        Idle();
        break;
      case State::Search:
        Search();
        break;
      case State::BackHome:
        BackHome();
        break;
      case State::Flee:
        Flee();
        break;
    }
    co_await wf::next_frame();
  }
}

void FSM::Search() {
  const wf::vec3 here = transform().position();
  if (glm::distance(here, homePosition) > 10) {
    idling = false;
    state = State::BackHome;
  }
  // The wait is drawn anew each frame: at 1.5 s only a draw of 1 passes, and past 4 s any draw
  // does.
  if (since_start() - timeCheck > draw(1, 4)) {
    const wf::vec3 wander = here + wf::engine().random().inside_unit_sphere() * 10.0f;
    // A failed projection leaves the point where it was drawn.
    const auto projected =
        wf::engine().system<wf::navigation::NavigationSystem>().project(wander, 10, 1u);
    target = projected.value_or(wander);
    if (agent) agent->set_destination(target);
    timeCheck = since_start();
    timer += 1;
  }
  // Also drawn each frame. `timer` starts at 1, which beats no draw; after the first wander it is
  // 2, and a draw of 1 ends the search.
  if (timer > static_cast<float>(draw(1, 9))) {
    state = State::Idle;
    timer = 0;
    idling = true;
  }
}

void FSM::Idle() {
  if (!idling) return;
  // The rest is a graze at the wander point: it counts once the walk there
  // is over, so the animal stands and eats for the whole of it.
  if (!standing()) return;
  if (idlingTime > 0) idlingTime -= wf::engine().time().delta();
  // The clamp lets the exact comparison with 0 below succeed.
  if (idlingTime < 0) idlingTime = 0;
  if (idlingTime == 0) {
    idling = false;
    state = State::Search;
    idlingTime = idleTimeReset;
  }
}

void FSM::BackHome() {
  target = homePosition;
  if (agent) agent->set_destination(target);
  if (glm::distance(transform().position(), homePosition) <= 4) {
    state = State::Idle;
    idling = true;
  }
}

void FSM::Flee() {
  BackHome();
}

bool FSM::standing() const {
  return !agent || glm::length(agent->velocity()) <= kStandingSpeed;
}

void FSM::on_update() {
  speed = standing() ? 0.0f : 2.0f;
  if (!clips || !clips->enabled()) return;
  if (speed == 2) {
    clips->cross_fade("walk");
    if (iamACow) clips->set_speed("walk", 2);
  }
  if (speed == 0) clips->cross_fade("eat");
}

}  // namespace game
