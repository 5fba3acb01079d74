#include "wf/fight/fight_camera.h"

#include <algorithm>

#include "wf/core/math.h"
#include "wf/core/object.h"
#include "wf/ui/canvas.h"

namespace wf::fight {

void FightCamera::describe(TypeBuilder<FightCamera>& t) {
  t.field("cinematicFreeze", &FightCamera::cinematicFreeze);
  t.field("followRate", &FightCamera::followRate);
  t.field("viewWidth", &FightCamera::viewWidth);
}
WF_REGISTER_COMPONENT(FightCamera);

namespace {
float in_stage(float x, float view, float stage) {
  return stage <= view ? stage / 2 : std::clamp(x, view / 2, stage - view / 2);
}
}  // namespace

void FightCamera::measure_view() {
  if (ui::canvas_of(object()) != nullptr) viewWidth = ui::canvas_rect(object()).size().x;
}

void FightCamera::reset(float x, float stage_width) {
  measure_view();
  centre_ = in_stage(x, viewWidth, stage_width);
}

void FightCamera::follow(float target_x, float stage_width, float dt) {
  if (cinematicFreeze) return;
  measure_view();
  centre_ = in_stage(lerp(centre_, target_x, followRate * dt), viewWidth, stage_width);
}

}  // namespace wf::fight
