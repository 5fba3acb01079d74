/*
 * Turns the current GUI event into flags for one rectangle. Get derives a control id from the
 * bounds, then reads and updates two shared id lists, so a press recorded in one pass can become a
 * click or drag in a later one.
 */
#include "windowkit/rect_interaction.h"

#include <algorithm>
#include <bit>

#include "wf/imgui/gui.h"
#include "windowkit/ui_window.h"

namespace game {

namespace imgui = wf::imgui;

std::vector<int> RectInteraction::mDragged;
std::vector<int> RectInteraction::mHotControls;

namespace {

bool contains(const std::vector<int>& ids, int id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}
void add_once(std::vector<int>& ids, int id) {
  if (!contains(ids, id)) ids.push_back(id);
}
void remove(std::vector<int>& ids, int id) {
  std::erase(ids, id);
}

// The same rectangle gives the same hint in every pass.
int hash_of(const imgui::Rect& r) {
  // Mixes in the FNV-1a manner, one whole float at a time; unsigned arithmetic lets the product
  // wrap.
  std::uint32_t h = 2166136261u;
  for (const float v : {r.x, r.y, r.width, r.height})
    h = (h ^ std::bit_cast<std::uint32_t>(v)) * 16777619u;
  return static_cast<int>(h);
}

}  // namespace

RectInteraction RectInteraction::Get(const imgui::Rect& bounds, bool useEvents,
                                     bool releaseOnDrag) {
  const int id =
      static_cast<int>(imgui::control_id(hash_of(bounds), imgui::Focus::passive, bounds));
  RectInteraction result;
  const UIWindow* window = UIWindow::Current();
  // Returns before the lists are touched, so an earlier press stays recorded.
  if (window != nullptr && !window->IsMouseOver()) return result;

  const imgui::Event& e = imgui::current_event();
  result.IsHovered = bounds.contains(e.pointer);
  // Sampled before the event is handled, so the pass that receives the press still reports false.
  result.IsPressed = contains(mHotControls, id);
  if (result.IsHovered) {
    if (e.type == imgui::EventType::pointer_down) {
      add_once(mHotControls, id);
      if (useEvents) imgui::use_event();
    } else if (e.type == imgui::EventType::pointer_up) {
      if (contains(mHotControls, id) && (!releaseOnDrag || !contains(mDragged, id))) {
        result.Click = true;
        if (useEvents) imgui::use_event();
      }
      // Must follow the click test, which looks for this id.
      remove(mHotControls, id);
    }
    if (imgui::pointer_went_down() && e.type == imgui::EventType::pointer_drag &&
        contains(mHotControls, id)) {
      result.Drag = true;
      add_once(mDragged, id);
      if (releaseOnDrag) remove(mHotControls, id);
      if (useEvents) imgui::use_event();
    }
  } else {
    // Leaving the rectangle forgets the press, so coming back and releasing gives no click.
    remove(mHotControls, id);
  }
  if (imgui::pointer_went_up() && contains(mDragged, id)) remove(mDragged, id);
  return result;
}

}  // namespace game
