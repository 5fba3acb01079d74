// [SECTION] windows: drawn above the screen in their own layer, ordered
// bottom to top; the one under the pointer alone sees the pointer.
#include <algorithm>

#include "context.h"

namespace wf::imgui {

namespace {
constexpr int kDragHint = 0x6472;
}

Rect window(int id, const Rect& rect, const std::function<void(int)>& content,
            std::string_view text, const Style& style) {
  Context& c = ctx();
  int index = -1;
  for (std::size_t i = 0; i < c.windows.size(); ++i) {
    if (c.windows[i].id == id) index = static_cast<int>(i);
  }
  if (index < 0) {
    index = static_cast<int>(c.windows.size());
    c.windows.push_back({});
    c.windows.back().id = id;
    c.order.push_back(index);
  }
  // The content may open further windows and so append to c.windows, so the entry is reached by
  // index each time rather than through a kept reference.
  const auto slot = static_cast<std::size_t>(index);
  c.windows[slot].seen_frame = c.frame;
  // Cleared before the content runs, because drag_window() adds this call's movement to it from
  // inside the content.
  c.windows[slot].moved = {0, 0};
  c.windows[slot].rect = rect.moved(c.origin);

  const int outer = c.current_window;
  c.current_window = index;
  {
    const Event& e = current_event();
    // Only notes the request; the drawing order stays as it is during this call.
    if (e.type == EventType::pointer_down && c.pointer_window == id) c.front_request = id;
  }
  push_id(id + 0x10000);
  push_origin(rect.position(), {0, 0, rect.width, rect.height});
  draw_style({0, 0, rect.width, rect.height}, style, text, nullptr, false, false, false, false);
  const Edges& p = style.padding;
  begin_root({p.left, p.top, rect.width - p.horizontal(), rect.height - p.vertical()}, style);
  if (content) content(id);
  end_root();
  pop_origin();
  pop_id();
  // Restores the enclosing window, which matters when one window is opened from another's content.
  c.current_window = outer;

  // A rect at x 100 dragged by 5 comes back at 105. The caller must pass the result in next time,
  // or the window returns to its old place.
  const Rect result = rect.moved(c.windows[slot].moved);
  c.windows[slot].rect = result.moved(c.origin);
  return result;
}

void drag_window(const Rect& region) {
  Context& c = ctx();
  if (c.current_window < 0) return;
  WindowState& w = c.windows[static_cast<std::size_t>(c.current_window)];
  const Id id = control_id(kDragHint, Focus::passive);
  const Event& e = current_event();
  if (e.type == EventType::pointer_down && e.button == 0 && region.contains(e.pointer)) {
    // Taking c.hot on the press keeps the drag going once the pointer leaves the region.
    c.hot = id;
    use_event();
  } else if (e.type == EventType::pointer_drag && c.hot == id) {
    w.moved += e.delta;
    use_event();
  } else if (e.type == EventType::pointer_up && c.hot == id) {
    c.hot = 0;
    use_event();
  }
}

// Moves the window's index to the end of c.order, the top: bringing index 0 forward turns {0, 1,
// 2} into {1, 2, 0}. An unknown id changes nothing.
void bring_to_front(int id) {
  Context& c = ctx();
  for (std::size_t i = 0; i < c.order.size(); ++i) {
    if (c.windows[static_cast<std::size_t>(c.order[i])].id != id) continue;
    const int index = c.order[i];
    c.order.erase(c.order.begin() + static_cast<std::ptrdiff_t>(i));
    c.order.push_back(index);
    return;
  }
}

}  // namespace wf::imgui
