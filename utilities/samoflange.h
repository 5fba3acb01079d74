#pragma once
// Spins its object about its own x axis at 30 degrees per second of game time.

#include "wf/core/component.h"
#include "wf/core/reflect.h"

namespace game {

class Samoflange : public wf::Component {
 public:
  WF_COMPONENT_TYPE(Samoflange)
  static constexpr float kDegreesPerSecond = 30;

  void on_update() override;
};

}  // namespace game
