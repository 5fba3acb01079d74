#include "wf/ui/canvas_view.h"

#include <algorithm>

namespace wf {

CanvasView fit_canvas(vec2 reference, vec2 screen) {
  if (reference.x <= 0 || reference.y <= 0 || screen.x <= 0 || screen.y <= 0) return {};
  const float scale = std::min(screen.x / reference.x, screen.y / reference.y);
  return {scale, (screen - reference * scale) * 0.5f};
}

}  // namespace wf
