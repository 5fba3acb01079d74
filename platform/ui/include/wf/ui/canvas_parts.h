#pragma once
// The canvas components of one object, found in one pass over its
// components by registered type (a type registered as inheriting one of
// these counts as it), so the painter and the pointer need no casts.

#include "wf/ui/canvas.h"

namespace wf::ui {

class FocusNavigator;

// Each the first of its kind on the object, enabled or not; null when none.
struct CanvasParts {
  Canvas* canvas = nullptr;
  UiRect* rect = nullptr;
  Outline* outline = nullptr;
  Image* image = nullptr;
  Button* button = nullptr;
  Slider* slider = nullptr;
  Label* label = nullptr;
  FocusNavigator* navigator = nullptr;
};

CanvasParts canvas_parts(const Object& object);

}  // namespace wf::ui
