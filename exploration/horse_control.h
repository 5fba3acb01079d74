#pragma once
// The horse: while the rider gives it control (`canControll`), the movement
// keys walk it forward, back it up at half speed and turn it; left Shift
// makes it gallop from the next frame. It stops at the water's edge: no
// step goes where the ground lies under a Water's surface. It always falls under `gravity`, held
// up by its controller's contact with the ground. Each physics step feeds
// its animation "Speed", "Strafe" and "Running".

#include <vector>

#include "exploration/water.h"
#include "wf/animation/state_machine.h"
#include "wf/core/component.h"
#include "wf/core/math.h"
#include "wf/core/reflect.h"
#include "wf/physics/character_controller.h"

namespace game {

class HorseControl : public wf::Component {
 public:
  WF_COMPONENT_TYPE(HorseControl)

  bool canControll = false;
  wf::ObjectRef backBone;     // the rider's parent while riding
  wf::ObjectRef horseSaddle;  // gives the seated rider's rotation

  void on_start() override;
  void on_update() override;
  void on_physics_step() override;

  // State the tests and the dump read.
  float walk_speed() const { return _walkSpeed; }
  bool running() const { return _run; }
  float speed_input() const { return _speed; }
  float fall_velocity() const { return moveDirection.y; }

 private:
  // Whether the ground a step ahead (1) or behind (-1) lies under water.
  bool water_ahead(float direction) const;

  std::vector<wf::Ref<Water>> waters_;
  wf::Ref<wf::animation::AnimationStateMachine> _animator;
  wf::Ref<wf::physics::CharacterController> _charCtrl;
  wf::vec3 moveDirection{0, 0, 0};
  bool _run = false;
  float _speed = 0;
  float _strafe = 0;
  float _walkSpeed = 2;
  float rotationSpeed = 60;
  float gravity = 10;
  float speed = 6;
};

}  // namespace game
