#pragma once
// The canvas's rectangle rule (see canvas_rect) from the top down, so that a
// walk over a hierarchy lays out each object once, inside its parent's
// frame. Inline: the painter and the pointer run it for every object of
// every frame.

#include "wf/core/engine.h"
#include "wf/ui/canvas.h"
#include "wf/ui/canvas_view.h"

namespace wf::ui {

// What an object's children need of it to be laid out.
struct LayoutFrame {
  Rect rect;                        // the object's rectangle
  const Canvas* canvas = nullptr;   // its own canvas, if it has one
  Rect safe;                        // then: the display's safe area in that canvas's units
  const Canvas* nearest = nullptr;  // the nearest canvas at or above it
};

// The frame of `object`, whose own UiRect and Canvas are `rect` and `canvas`
// (either may be null), inside its parent's frame (null for a root; not
// read for a canvas).
inline LayoutFrame layout_frame(const Object& object, const UiRect* r, const Canvas* canvas,
                                const LayoutFrame* parent) {
  const Display& display = object.engine().display();
  LayoutFrame frame;
  frame.canvas = canvas;
  if (canvas != nullptr || parent == nullptr) {
    const vec2 reference = canvas != nullptr ? canvas->referenceResolution : kPointerReference;
    frame.rect = Rect{{0, 0}, canvas_size(reference, display.size)};
    frame.nearest = canvas;
    if (canvas != nullptr) frame.safe = safe_rect(reference, display);
    return frame;
  }
  frame.nearest = parent->nearest;
  const Rect outer =
      parent->canvas != nullptr && (r == nullptr || !r->fullScreen) ? parent->safe : parent->rect;
  if (r == nullptr) {
    frame.rect = outer;
    return frame;
  }
  const vec2 outer_size = outer.size();
  const vec2 anchor_min = outer.min + outer_size * r->anchorMin;
  const vec2 anchor_max = outer.min + outer_size * r->anchorMax;
  vec2 size = (anchor_max - anchor_min) + r->sizeDelta;
  if (r->minDp > 0) {
    const vec2 reference =
        frame.nearest != nullptr ? frame.nearest->referenceResolution : kPointerReference;
    const float units =
        r->minDp * display.pixels_per_dp() / fit_canvas(reference, display.size).scale;
    size = glm::max(size, vec2(units, units));
  }
  const vec2 anchor_point = anchor_min + (anchor_max - anchor_min) * r->pivot;
  const vec2 pivot_position = anchor_point + r->anchoredPosition;
  const vec2 min = pivot_position - size * r->pivot;
  frame.rect = Rect{min, min + size};
  return frame;
}

}  // namespace wf::ui
