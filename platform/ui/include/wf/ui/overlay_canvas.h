#pragma once
// Canvases built in code by platform services (adverts, transient messages):
// a root canvas above the scene's own canvases that stays across scene
// loads. Its pieces are laid out with canvas_layout.h.

#include <string>

#include "wf/ui/canvas.h"

namespace wf {
class Engine;
}

namespace wf::ui {

// A new root object holding a 1280 x 720 canvas at `sort_order`, kept across
// scene loads.
Object& make_overlay_canvas(Engine& engine, std::string name, int sort_order);

// A label filling its object, centred.
Label& add_text(Object& object, std::string text, float font_size, Color color);

}  // namespace wf::ui
