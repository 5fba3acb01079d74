#pragma once
// Makes its object a top-level object of the scene at its start step,
// keeping its place, turn and size in the world.

#include "wf/core/component.h"
#include "wf/core/reflect.h"

namespace game {

class parent : public wf::Component {
 public:
  WF_COMPONENT_TYPE(parent)
  void on_start() override;
};

}  // namespace game
