#pragma once
// A chase camera: stands `distance` behind (or in front of) `target` and
// `height` above it, in the target's frame, gliding there with `damping`
// and turning toward the target smoothly or at once.

#include "wf/core/component.h"
#include "wf/core/reflect.h"

namespace game {

class cameraFollow : public wf::Component {
 public:
  WF_COMPONENT_TYPE(cameraFollow)

  wf::ObjectRef target;
  float distance = 3;
  float height = 3;
  float damping = 5;
  bool smoothRotation = true;
  bool followBehind = true;
  float rotationDamping = 10;

  void on_update() override;
};

}  // namespace game
