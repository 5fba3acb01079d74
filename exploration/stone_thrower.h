#pragma once
// Throwing stones: the primary pointer button (or the on-screen Throw
// button, through `Throw`) copies the `stone` template in front of the
// player and flings it along the camera's view. Stones are tagged "bullet"
// (what the creatures' hit detection counts) and vanish after `lifetime`.

#include "wf/core/component.h"
#include "wf/core/reflect.h"

namespace game {

class StoneThrower : public wf::Component {
 public:
  WF_COMPONENT_TYPE(StoneThrower)

  wf::ObjectRef stone;    // the template: a rigid body with a collider
  float speed = 18;       // units per second at release
  float lifetime = 4;     // seconds before a stone is removed
  float cooldown = 0.4f;  // seconds between two throws

  void on_update() override;
  void Throw();

  int thrown() const { return thrown_; }

 private:
  double last_throw_ = -1e9;
  int thrown_ = 0;
};

}  // namespace game
