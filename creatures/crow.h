#pragma once
// A crow: keeps flying about its target point on a random, slowly turning
// path, advancing 1 / `speed` units every frame whatever the frame time.

#include "wf/core/component.h"
#include "wf/core/reflect.h"

namespace game {

class Crow : public wf::Component {
 public:
  WF_COMPONENT_TYPE(Crow)

  wf::ObjectRef target;  // the point circled
  float speed = 2;       // divisor of the per-frame advance

  void on_update() override;
};

}  // namespace game
