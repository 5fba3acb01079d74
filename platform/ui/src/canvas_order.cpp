#include "wf/ui/canvas_order.h"

#include <algorithm>

#include "wf/core/engine.h"

namespace wf {

std::vector<const Canvas*> canvases_back_to_front(const Engine& engine) {
  std::vector<const Canvas*> canvases;
  for (const Canvas* canvas : engine.live_components<Canvas>()) {
    if (root_canvas_of(canvas->object()) == canvas) {
      canvases.push_back(canvas);
    }
  }
  // Equal orders keep the scene order: loaded scenes before the persistent
  // one, and within a scene the order the canvases came alive in.
  const auto persistent = [](const Canvas* c) {
    return c->object().scene() != nullptr && c->object().scene()->persistent();
  };
  std::stable_sort(canvases.begin(), canvases.end(), [&](const Canvas* a, const Canvas* b) {
    if (a->sortOrder != b->sortOrder) return a->sortOrder < b->sortOrder;
    return !persistent(a) && persistent(b);
  });
  return canvases;
}

const Canvas* root_canvas_of(const Object& object) {
  const Canvas* outermost = nullptr;
  for (const Object* o = &object; o != nullptr; o = o->parent()) {
    if (const Canvas* canvas = o->get_component<Canvas>()) outermost = canvas;
  }
  return outermost;
}

std::vector<Object*> objects_back_to_front(const Canvas& canvas) {
  std::vector<Object*> objects;
  canvas.object().for_each_in_hierarchy([&](Object& o) { objects.push_back(&o); }, false);
  return objects;
}

}  // namespace wf
