/*
 * Collects the UI components of one object in a single pass over its component list. Each
 * component's type lineage is compared with a fixed set of type descriptors, so no dynamic_cast is
 * made, and a component of a derived type also fills the slot of its base. A slot stays null when
 * nothing matches it, and the first match in component order wins.
 */
#include "wf/ui/canvas_parts.h"

#include "wf/ui/focus_navigator.h"

namespace wf::ui {

namespace {

struct PartTypes {
  const ComponentType* canvas = &component_type<Canvas>();
  const ComponentType* rect = &component_type<UiRect>();
  const ComponentType* outline = &component_type<Outline>();
  const ComponentType* image = &component_type<Image>();
  const ComponentType* button = &component_type<Button>();
  const ComponentType* slider = &component_type<Slider>();
  const ComponentType* label = &component_type<Label>();
  const ComponentType* navigator = &component_type<FocusNavigator>();
};

template <typename T>
void keep_first(T*& slot, Component& component) {
  // The cast is unchecked: call this only once the lineage has shown that the component is a T.
  if (slot == nullptr) slot = static_cast<T*>(&component);
}

}  // namespace

CanvasParts canvas_parts(const Object& object) {
  // Built on the first call and shared by later ones, so the descriptors are looked up once.
  static const PartTypes types;
  CanvasParts parts;
  for (const std::unique_ptr<Component>& component : object.components()) {
    Component& c = *component;
    for (const ComponentType* type : c.type().lineage) {
      if (type == types.canvas) keep_first(parts.canvas, c);
      if (type == types.rect) keep_first(parts.rect, c);
      if (type == types.outline) keep_first(parts.outline, c);
      if (type == types.image) keep_first(parts.image, c);
      if (type == types.button) keep_first(parts.button, c);
      if (type == types.slider) keep_first(parts.slider, c);
      if (type == types.label) keep_first(parts.label, c);
      if (type == types.navigator) keep_first(parts.navigator, c);
    }
  }
  return parts;
}

}  // namespace wf::ui
