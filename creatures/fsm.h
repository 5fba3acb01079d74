#pragma once
// A grazing animal (a cow): wanders around its home on the navigation mesh,
// grazes at each wander point for `idleTimeReset` seconds once it stands
// there, and walks back when it strays more than 10 units. A moving animal
// plays the clip "walk", a standing one grazes with "eat", whatever its state.
//
// Decisions run in the routine "FSMach", one step per frame.

#include "wf/animation/clip_player.h"
#include "wf/core/component.h"
#include "wf/core/field_codec.h"
#include "wf/core/math.h"
#include "wf/core/reflect.h"
#include "wf/navigation/nav_agent.h"

namespace game {

class FSM : public wf::Component {
 public:
  WF_COMPONENT_TYPE(FSM)

  enum class State { Idle = 0, Search = 1, BackHome = 2, Flee = 3 };

  float speed = 6;          // 2 while the agent moves, 0 when it stands
  float idleTimeReset = 5;  // length of a rest
  bool iamACow = false;     // "walk" plays at double speed
  State state = State::Idle;

  void on_create() override;
  void on_start() override;
  void on_update() override;

  // An agent creeping the last bit to its point more slowly than this
  // (units a second) stands: it grazes.
  static constexpr float kStandingSpeed = 0.05f;

  wf::vec3 home_position() const { return homePosition; }
  bool is_idling() const { return idling; }

 private:
  bool standing() const;
  wf::Routine FSMach();
  void Idle();
  void Search();
  void BackHome();
  void Flee();

  float timer = 1;
  double timeCheck = 0;
  float idlingTime = 5;
  bool alive = true;  // nothing clears it
  bool idling = false;
  wf::Ref<wf::navigation::NavAgent> agent;
  wf::Ref<wf::animation::ClipPlayer> clips;
  wf::vec3 target{0, 0, 0};
  wf::vec3 homePosition{0, 0, 0};
};

WF_ENUM_NAMES(FSM::State, "Idle", "Search", "BackHome", "Flee");

}  // namespace game
