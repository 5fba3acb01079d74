#pragma once
// Small helpers for the canvas objects the framework builds in code; the
// layout steps (make_child, stretch, pin) are the canvas module's own
// (canvas_layout.h).

#include "wf/ui/canvas.h"
#include "wf/ui/canvas_layout.h"

namespace wf::fight {

inline ui::Image& colour_block(Object& object, Color color) {
  ui::Image& image = object.add_component<ui::Image>();
  image.color = color;
  image.raycastTarget = false;
  return image;
}

}  // namespace wf::fight
