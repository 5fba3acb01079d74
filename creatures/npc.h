#pragma once
// A villager at work: walks between its work places (occupations), snaps onto
// one, plays that place's action for a drawn working time, then draws the
// next. In the talking state it turns to the player until the player is more
// than 5 units away. It walks with its own character controller, steering
// along its forward direction toward the place, so it arrives on a curve.
//
// Decisions run in the routine "FSMach", one step per frame; every physics
// step writes "movingSpeed", "ActionA" .. "ActionD" and "Talk".

#include <vector>

#include "wf/animation/state_machine.h"
#include "wf/core/component.h"
#include "wf/core/field_codec.h"
#include "wf/core/math.h"
#include "wf/core/reflect.h"
#include "wf/physics/character_controller.h"

namespace game {

class NPC : public wf::Component {
 public:
  WF_COMPONENT_TYPE(NPC)

  enum class State { Idle = 0, Follow = 1, DoAction = 2, Talk = 3 };

  State state = State::Idle;
  wf::ObjectRef occupationA;
  wf::ObjectRef occupationB;
  wf::ObjectRef occupationC;
  wf::ObjectRef occupationD;
  wf::ObjectRef occupationCurrent;           // the place walked to or worked at
  wf::ObjectRef prevOccupation;              // the place current at the last DoAction step
  std::vector<wf::ObjectRef> occupationArr;  // the places the next one is drawn from
  bool idling = false;                       // while true the walking step does nothing
  bool talking = false;
  float gravity = 10;
  float speed = 6;       // units per second; the states set 0 or 3
  float idlingTime = 3;  // seconds left of the current work
  float idleTimeReset = 3;
  float timeForWorkMin = 0;
  float timeForWorkMax = 0;

  void on_start() override;
  void on_physics_step() override;

  bool action_flag(char place) const;

 private:
  wf::Routine FSMach();
  void Idle();
  void Follow();
  void DoAction();
  void Talk();
  void Moving();

  wf::Ref<wf::physics::CharacterController> charContrl;
  wf::Ref<wf::animation::AnimationStateMachine> animator;
  wf::ObjectRef Player;
  wf::vec3 target{0, 0, 0};
  wf::vec3 moveDirection{0, 0, 0};
  wf::vec3 lookDirection{0, 0, 0};
  bool alive = true;  // nothing in the game clears it
  bool doingActionA = false;
  bool doingActionB = false;
  bool doingActionC = false;
  bool doingActionD = false;
};

WF_ENUM_NAMES(NPC::State, "Idle", "Follow", "DoAction", "Talk");

}  // namespace game
