#pragma once
// A crow: keeps flying about its target point on a random, slowly turning
// path at 60 / `speed` units a second (1 / `speed` units a frame at 60
// frames a second), the same at any frame rate.

#include "wf/core/component.h"
#include "wf/core/reflect.h"

namespace game {

class Crow : public wf::Component {
 public:
  WF_COMPONENT_TYPE(Crow)

  wf::ObjectRef target;  // the point circled
  float speed = 2;       // divisor of the advance: 60 / speed units a second

  static constexpr float kFramesPerSecond = 60;  // the rate `speed` was set for

  void on_update() override;
};

}  // namespace game
