/*
 * Derives a canvas's scale, size and safe area from the screen size alone, keeping no state.
 */
#include "wf/ui/canvas_view.h"

#include <algorithm>

namespace wf::ui {

namespace {
float shorter(vec2 v) {
  return std::min(v.x, v.y);
}
}  // namespace

CanvasView fit_canvas(vec2 reference, vec2 screen) {
  // Without a usable size the view keeps scale 1, so callers can divide by it.
  if (reference.x <= 0 || reference.y <= 0 || screen.x <= 0 || screen.y <= 0) return {};
  // A 1280 x 720 reference on a 2400 x 1080 screen gives 1080 / 720 = 1.5, and canvas_size() then
  // gives 1600 x 720.
  return {shorter(screen) / shorter(reference), {0, 0}};
}

vec2 canvas_size(vec2 reference, vec2 screen) {
  return screen / fit_canvas(reference, screen).scale;
}

Rect safe_rect(vec2 reference, const Display& display) {
  const float scale = fit_canvas(reference, display.size).scale;
  const vec2 size = display.size / scale;
  const Insets& in = display.safe_area;
  // Insets that would leave nothing are taken as far as the middle.
  const vec2 min = glm::min(vec2(in.left, in.bottom) / scale, size * 0.5f);
  const vec2 max = glm::max(size - vec2(in.right, in.top) / scale, min);
  return {min, max};
}

}  // namespace wf::ui
