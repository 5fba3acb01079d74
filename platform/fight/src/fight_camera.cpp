/*
 * Keeps the view's centre between the two fighters, easing towards their middle and staying within
 * the stage. Both entry points measure the canvas first, because the limits depend on its width
 * and on the screen's unsafe edges. Keeping the fighters visible comes last and overrides the
 * stage limits.
 */
#include "wf/fight/fight_camera.h"

#include <algorithm>

#include "wf/core/engine.h"
#include "wf/core/math.h"
#include "wf/core/object.h"
#include "wf/ui/canvas.h"
#include "wf/ui/canvas_view.h"

namespace wf::fight {

void FightCamera::describe(TypeBuilder<FightCamera>& t) {
  t.field("cinematicFreeze", &FightCamera::cinematicFreeze);
  t.field("followRate", &FightCamera::followRate);
  t.field("viewWidth", &FightCamera::viewWidth);
  t.field("edgeMargin", &FightCamera::edgeMargin);
}
WF_REGISTER_COMPONENT(FightCamera);

namespace {
float in_stage(float x, float view, float stage) {
  return stage <= view ? stage / 2 : std::clamp(x, view / 2, stage - view / 2);
}
}  // namespace

void FightCamera::measure_view() {
  const ui::Canvas* canvas = ui::canvas_of(object());
  if (canvas == nullptr) return;
  const ui::Rect view = ui::canvas_rect(object());
  const ui::Rect safe = ui::safe_rect(canvas->referenceResolution, object().engine().display());
  viewWidth = view.size().x;
  unsafe_left_ = std::max(0.0f, safe.min.x - view.min.x);
  unsafe_right_ = std::max(0.0f, view.max.x - safe.max.x);
}

// With fighters at 100 and 300, a view of 400, a margin of 20 and no unsafe edges, the centre may
// lie from 120 to 280. When the fighters are too far apart the limits cross, and their midpoint is
// used.
float FightCamera::holding(float centre, float low, float high) const {
  // The view's left edge is at centre - viewWidth / 2.
  const float highest = low + viewWidth / 2 - unsafe_left_ - edgeMargin;
  const float lowest = high - viewWidth / 2 + unsafe_right_ + edgeMargin;
  return lowest <= highest ? std::clamp(centre, lowest, highest) : (lowest + highest) / 2;
}

void FightCamera::reset(float low, float high, float stage_width) {
  measure_view();
  centre_ = holding(in_stage((low + high) / 2, viewWidth, stage_width), low, high);
}

void FightCamera::follow(float low, float high, float stage_width, float dt) {
  measure_view();
  // A freeze stops only the easing; the fighters are still held in view below.
  if (!cinematicFreeze) {
    centre_ = in_stage(lerp(centre_, (low + high) / 2, followRate * dt), viewWidth, stage_width);
  }
  centre_ = holding(centre_, low, high);
}

}  // namespace wf::fight
