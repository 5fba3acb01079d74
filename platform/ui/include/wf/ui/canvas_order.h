#pragma once
// The order the canvases are seen in: what is drawn later lies on top, and
// the pointer meets the topmost element first. Within a canvas, the active
// objects of its hierarchy go back to front: a parent before its children,
// siblings in order.

#include <vector>

#include "wf/ui/canvas.h"

namespace wf {
class Engine;
}

namespace wf::ui {

// Live canvases that are not inside another canvas, back to front: by
// sortOrder, ties in scene order.
std::vector<const Canvas*> canvases_back_to_front(const Engine& engine);
// The same into `out`, whose room is reused.
void canvases_back_to_front(const Engine& engine, std::vector<const Canvas*>& out);

// The outermost canvas above `object` (itself included): the one whose
// placement on the screen the object is drawn with.
const Canvas* root_canvas_of(const Object& object);

// The active objects of `canvas`'s hierarchy, back to front.
std::vector<Object*> objects_back_to_front(const Canvas& canvas);

}  // namespace wf::ui
