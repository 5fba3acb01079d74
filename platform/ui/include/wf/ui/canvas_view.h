#pragma once
// Where a canvas sits on the screen. A canvas fills the whole screen: its
// reference resolution's shorter side is scaled to the screen's shorter side
// (a 1280 x 720 canvas is 720 units high on any landscape screen) and its
// other side follows the screen's shape, so a layout anchored to the edges
// reaches the edges of every screen from 4:3 to 21:9.

#include "wf/core/display.h"
#include "wf/ui/canvas.h"

namespace wf::ui {

// The canvas units the pointer is reported in (see Input): those of a
// 1280 x 720 canvas on the screen, origin at its bottom left, y up.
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
// The canvas's size in its own units on `screen`.
vec2 canvas_size(vec2 reference, vec2 screen);
// The display's safe area in the units of a canvas of `reference`, y up.
Rect safe_rect(vec2 reference, const Display& display);

}  // namespace wf::ui
