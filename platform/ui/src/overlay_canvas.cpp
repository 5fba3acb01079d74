#include "wf/ui/overlay_canvas.h"

#include "wf/core/engine.h"
#include "wf/ui/canvas_view.h"

namespace wf {

namespace {
UiRect& rect_of(Object& object) {
  UiRect* rect = object.get_component<UiRect>();
  return rect != nullptr ? *rect : object.add_component<UiRect>();
}
}  // namespace

Object& make_overlay_canvas(Engine& engine, std::string name, int sort_order) {
  Object& root = engine.create_object(std::move(name));
  Canvas& canvas = root.add_component<Canvas>();
  canvas.referenceResolution = kPointerReference;
  canvas.sortOrder = sort_order;
  engine.keep_across_loads(root);
  return root;
}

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
  rect.anchorMin = anchor;
  rect.anchorMax = anchor;
  rect.pivot = pivot;
  rect.anchoredPosition = position;
  rect.sizeDelta = size;
  return rect;
}

Label& add_text(Object& object, std::string text, float font_size, Color color) {
  stretch(object);
  Label& label = object.add_component<Label>();
  label.text = std::move(text);
  label.fontSize = font_size;
  label.color = color;
  label.alignment = TextAlignment::center;
  return label;
}

}  // namespace wf
