#pragma once
// The GUI events of one screen rectangle as four flags: hovered, pressed
// (held since an earlier pass), clicked (released inside after a press
// inside, in this pass) and dragged. Presses and drags are remembered by
// control id between passes, for all widgets and windows alike. Inside a
// window that is not under the pointer every flag stays false.

#include <vector>

#include "wf/imgui/rect.h"

namespace game {

struct RectInteraction {
  static std::vector<int> mDragged;      // ids dragged since their press
  static std::vector<int> mHotControls;  // ids pressed inside and not yet released or left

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
