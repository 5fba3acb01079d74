#pragma once
// Canvases built in code by platform services (adverts, transient messages):
// a root canvas above the scene's own canvases that stays across scene
// loads, and the small layout steps its pieces need.

#include <string>

#include "wf/ui/canvas.h"

namespace wf {

class Engine;

// A new root object holding a 1280 x 720 canvas at `sort_order`, kept across
// scene loads.
Object& make_overlay_canvas(Engine& engine, std::string name, int sort_order);

// A new active child of `parent`, drawn above its earlier children.
Object& make_child(Object& parent, std::string name);

// Gives `object` a rectangle filling its parent.
UiRect& stretch(Object& object);

// Gives `object` a rectangle of `size` whose pivot sits `position` away from
// the parent's point `anchor`.
UiRect& pin(Object& object, vec2 anchor, vec2 pivot, vec2 position, vec2 size);

// A label filling its object, centred.
Label& add_text(Object& object, std::string text, float font_size, Color color);

}  // namespace wf
