#include "wf/ui/canvas_order.h"

#include "wf/core/engine.h"
#include "wf/ui/canvas_parts.h"

namespace wf::ui {

namespace {

bool persistent(const Canvas* canvas) {
  return canvas->object().scene() != nullptr && canvas->object().scene()->persistent();
}

// Whether `a` is drawn before `b` though listed after it.
bool drawn_before(const Canvas* a, const Canvas* b) {
  if (a->sortOrder != b->sortOrder) return a->sortOrder < b->sortOrder;
  return !persistent(a) && persistent(b);
}

}  // namespace

std::vector<const Canvas*> canvases_back_to_front(const Engine& engine) {
  std::vector<const Canvas*> canvases;
  canvases_back_to_front(engine, canvases);
  return canvases;
}

void canvases_back_to_front(const Engine& engine, std::vector<const Canvas*>& out) {
  out.clear();
  for (const Canvas* canvas : engine.live_components<Canvas>()) {
    if (root_canvas_of(canvas->object()) == canvas) out.push_back(canvas);
  }
  // Equal orders keep the scene order: loaded scenes before the persistent
  // one, and within a scene the order the canvases came alive in. An
  // insertion sort is stable and needs no room of its own (the standard
  // stable sort takes a buffer), and there are only a few canvases.
  for (std::size_t i = 1; i < out.size(); ++i) {
    const Canvas* moving = out[i];
    std::size_t at = i;
    for (; at > 0 && drawn_before(moving, out[at - 1]); --at) out[at] = out[at - 1];
    out[at] = moving;
  }
}

const Canvas* root_canvas_of(const Object& object) {
  const Canvas* outermost = nullptr;
  for (const Object* o = &object; o != nullptr; o = o->parent()) {
    if (const Canvas* canvas = canvas_parts(*o).canvas) outermost = canvas;
  }
  return outermost;
}

std::vector<Object*> objects_back_to_front(const Canvas& canvas) {
  std::vector<Object*> objects;
  canvas.object().for_each_in_hierarchy([&](Object& o) { objects.push_back(&o); }, false);
  return objects;
}

}  // namespace wf::ui
