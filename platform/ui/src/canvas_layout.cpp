/*
 * Creates child objects and writes their UiRect fields, from which canvas_rect() later derives the
 * rectangle. An existing UiRect is reused, so a later stretch() or pin() replaces the earlier one
 * but leaves fullScreen and minDp alone.
 */
#include "wf/ui/canvas_layout.h"

#include "wf/core/engine.h"

namespace wf::ui {

namespace {
UiRect& rect_of(Object& object) {
  UiRect* rect = object.get_component<UiRect>();
  return rect != nullptr ? *rect : object.add_component<UiRect>();
}
}  // namespace

Object& make_child(Object& parent, std::string name) {
  Object& child = engine().create_object(std::move(name));
  child.transform().set_parent(&parent.transform(), false);
  return child;
}

UiRect& stretch(Object& object) {
  UiRect& rect = rect_of(object);
  rect.anchorMin = {0, 0};
  rect.anchorMax = {1, 1};
  rect.pivot = {0.5f, 0.5f};
  rect.anchoredPosition = {0, 0};
  rect.sizeDelta = {0, 0};
  return rect;
}

UiRect& pin(Object& object, vec2 anchor, vec2 pivot, vec2 position, vec2 size) {
  UiRect& rect = rect_of(object);
  // Equal anchors span nothing, which makes sizeDelta the full size.
  rect.anchorMin = anchor;
  rect.anchorMax = anchor;
  rect.pivot = pivot;
  rect.anchoredPosition = position;
  rect.sizeDelta = size;
  return rect;
}

}  // namespace wf::ui
