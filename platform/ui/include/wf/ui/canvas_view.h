#pragma once
// Where a canvas sits on the screen. Its reference resolution is scaled
// uniformly until it fits the screen and is centred, so the layout keeps its
// proportions on every window shape; bars fill the rest.

#include "wf/ui/canvas.h"

namespace wf {

// The canvas units the pointer is reported in (see Input): a 1280 x 720
// canvas fitted to the screen, origin at its bottom left, y up.
inline constexpr vec2 kPointerReference{1280, 720};

struct CanvasView {
  float scale = 1;
  vec2 offset{0, 0};  // screen position of the canvas's origin

  vec2 to_screen(vec2 canvas_point) const { return offset + canvas_point * scale; }
  vec2 to_canvas(vec2 screen_point) const { return (screen_point - offset) / scale; }
  Rect to_screen(const Rect& canvas_rect) const {
    return {to_screen(canvas_rect.min), to_screen(canvas_rect.max)};
  }
};

// `screen` is the drawing surface's size, bottom-left origin, y up.
CanvasView fit_canvas(vec2 reference, vec2 screen);

}  // namespace wf
