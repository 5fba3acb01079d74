#pragma once
// Laying out canvas pieces built in code: new children and their
// rectangles. Each call adds the object's UiRect when it has none.

#include <string>

#include "wf/ui/canvas.h"

namespace wf::ui {

// A new active child of `parent`, drawn above its earlier children.
Object& make_child(Object& parent, std::string name);

// Gives `object` a rectangle filling its parent.
UiRect& stretch(Object& object);

// Gives `object` a rectangle of `size` whose pivot sits `position` away from
// the parent's point `anchor`.
UiRect& pin(Object& object, vec2 anchor, vec2 pivot, vec2 position, vec2 size);

}  // namespace wf::ui
