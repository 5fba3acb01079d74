#pragma once
// The fight's side-view camera: it slides along the stage toward the point
// between the two fighters and holds both of them, whole, inside the
// display's safe area, past an end of the stage if it must. While its
// cinematic freeze is on it stands still, unless a fighter would leave the
// view.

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
  // Units kept between the fighters and the sides of the safe area.
  float edgeMargin = 16;

  // `low` to `high` is the stretch of the stage the two fighters take up,
  // their drawn bodies and limbs included.
  // Centres the view on it at once.
  void reset(float low, float high, float stage_width);
  void follow(float low, float high, float stage_width, float dt);
  // The stage coordinate at the view's centre.
  float centre() const { return centre_; }
  float left_edge() const { return centre_ - viewWidth / 2; }

 private:
  void measure_view();
  // `centre` moved as little as it takes to hold `low` to `high` in view;
  // when they cannot all be held, centred on them.
  float holding(float centre, float low, float high) const;

  float centre_ = 640;
  // Units of the view's sides outside the display's safe area.
  float unsafe_left_ = 0;
  float unsafe_right_ = 0;
};

}  // namespace wf::fight
