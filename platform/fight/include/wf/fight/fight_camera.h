#pragma once
// The fight's side-view camera: it keeps the two fighters in view by sliding
// along the stage toward the point between them. While its cinematic freeze
// is on it holds still.

#include "wf/core/component.h"
#include "wf/core/reflect.h"

namespace wf::fight {

class FightCamera : public Component {
 public:
  WF_COMPONENT_TYPE(FightCamera)
  bool cinematicFreeze = false;
  float followRate = 4;  // share of the gap closed per second
  // Stage units in view. On a canvas it is the camera's own width there,
  // taken again on each reset and follow, so it follows the screen's shape.
  float viewWidth = 1280;

  // Centres the view on `x` at once.
  void reset(float x, float stage_width);
  void follow(float target_x, float stage_width, float dt);
  // The stage coordinate at the view's centre.
  float centre() const { return centre_; }
  float left_edge() const { return centre_ - viewWidth / 2; }

 private:
  void measure_view();

  float centre_ = 640;
};

}  // namespace wf::fight
