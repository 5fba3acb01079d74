#pragma once
// The dog: stays put until the player calls it, then follows the player,
// walking from 5 units away (on to 3 once walking), running beyond 10,
// and giving up beyond 20; closer in it sits still.
//
// Decisions run in the routine "FSMach", one step per frame; every physics
// step writes the float parameter "Speed".

#include "exploration/dog_call.h"
#include "wf/animation/state_machine.h"
#include "wf/core/component.h"
#include "wf/core/field_codec.h"
#include "wf/core/math.h"
#include "wf/core/reflect.h"
#include "wf/navigation/nav_agent.h"

namespace game {

class DogControl : public wf::Component, public DogCallReceiver {
 public:
  WF_COMPONENT_TYPE(DogControl)

  enum class State { Idle = 0, Follow = 1 };

  State state = State::Idle;
  bool idling = false;  // cleared by the player's call
  float speed = 6;      // the value of "Speed": 0, 3 or 6

  void on_start() override;
  void on_physics_step() override;
  void answer_player_call() override { idling = false; }

 private:
  wf::Routine FSMach();
  void Idle();
  void Follow();

  wf::Ref<wf::navigation::NavAgent> agent;
  wf::Ref<wf::animation::AnimationStateMachine> animator;
  wf::ObjectRef Player;
  wf::vec3 target{0, 0, 0};  // the player's position at the previous Follow step
  bool alive = true;         // nothing clears it
  bool walking = false;      // following at a walk or faster
};

WF_ENUM_NAMES(DogControl::State, "Idle", "Follow");

}  // namespace game
