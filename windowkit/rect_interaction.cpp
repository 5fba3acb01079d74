#include "windowkit/rect_interaction.h"

#include "wf/imgui/gui.h"

namespace game {

namespace imgui = wf::imgui;

namespace {
// One hint for every rectangle: the id follows the call, so a control keeps
// its press (and the keyboard highlight) while its rectangle moves.
constexpr int kRectHint = 0x72656374;
}  // namespace

RectInteraction RectInteraction::Get(const imgui::Rect& bounds, bool useEvents,
                                     bool releaseOnDrag) {
  const imgui::Id id = imgui::control_id(kRectHint, imgui::Focus::passive, bounds);
  unsigned flags = imgui::press_default;
  if (!useEvents) flags |= imgui::press_shared;
  if (releaseOnDrag) flags |= imgui::press_release_on_drag;
  const imgui::Press press = imgui::press_behaviour(bounds, id, flags);
  RectInteraction result;
  result.IsHovered = press.hovered;
  result.IsPressed = press.held;
  result.Click = press.clicked;
  result.Drag = press.dragged;
  return result;
}

}  // namespace game
