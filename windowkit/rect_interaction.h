#pragma once
// The GUI events of one screen rectangle as four flags: hovered, pressed
// (held since the press inside), clicked (released inside after a press
// inside, or Enter on the keyboard highlight, in this pass) and dragged.
// The GUI's one press behaviour keeps the press between passes and frames;
// inside a window that is not under the pointer the pointer flags stay false.

#include "wf/imgui/rect.h"

namespace game {

struct RectInteraction {
  bool IsPressed = false;
  bool IsHovered = false;
  bool Click = false;
  bool Drag = false;

  // `useEvents` marks the events it reacts to used; with `releaseOnDrag` a
  // drag cancels the click.
  static RectInteraction Get(const wf::imgui::Rect& bounds, bool useEvents = true,
                             bool releaseOnDrag = false);
};

}  // namespace game
