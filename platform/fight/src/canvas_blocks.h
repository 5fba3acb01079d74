#pragma once
// Small helpers for the canvas objects the framework builds in code.

#include <string>

#include "wf/core/engine.h"
#include "wf/ui/canvas.h"

namespace wf::fight {

// A new active child of `parent`, last among its children (drawn on top).
inline Object& make_child(Object& parent, std::string name) {
  Object& child = engine().create_object(std::move(name));
  child.transform().set_parent(&parent.transform(), false);
  return child;
}

// A rectangle filling its parent.
inline UiRect& stretch(Object& object) {
  UiRect* rect = object.get_component<UiRect>();
  if (rect == nullptr) rect = &object.add_component<UiRect>();
  rect->anchorMin = {0, 0};
  rect->anchorMax = {1, 1};
  rect->pivot = {0.5f, 0.5f};
  rect->anchoredPosition = {0, 0};
  rect->sizeDelta = {0, 0};
  return *rect;
}

// A rectangle of `size` whose corner (pivot) sits at `position` from the
// parent's point `anchor`.
inline UiRect& pin(Object& object, vec2 anchor, vec2 pivot, vec2 position, vec2 size) {
  UiRect* rect = object.get_component<UiRect>();
  if (rect == nullptr) rect = &object.add_component<UiRect>();
  rect->anchorMin = anchor;
  rect->anchorMax = anchor;
  rect->pivot = pivot;
  rect->anchoredPosition = position;
  rect->sizeDelta = size;
  return *rect;
}

inline Image& colour_block(Object& object, Color color) {
  Image& image = object.add_component<Image>();
  image.color = color;
  image.raycastTarget = false;
  return image;
}

}  // namespace wf::fight
