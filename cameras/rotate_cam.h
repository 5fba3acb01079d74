#pragma once
// A turntable camera: circles the point where `target` stood when it
// started, about the vertical, at 20 × `speedMod` degrees per second,
// always facing the centre.

#include "wf/core/component.h"
#include "wf/core/math.h"
#include "wf/core/reflect.h"

namespace game {

class RotateCam : public wf::Component {
 public:
  WF_COMPONENT_TYPE(RotateCam)

  wf::ObjectRef target;
  float speedMod = 10;

  void on_start() override;
  void on_update() override;

  wf::vec3 centre() const { return point; }

 private:
  wf::vec3 point{0, 0, 0};
};

}  // namespace game
