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
  }
  const auto slot = static_cast<std::size_t>(index);
  WindowState& w = c.windows[slot];
  if (c.is_layout()) {
    w.laid_out_in = c.layout_passes;
    w.root_entry = c.layout_count;
  } else if (w.laid_out_in != c.layout_passes) {
    // Shown after this frame's layout pass: drawn from the next frame on, so
    // that every pass of this one makes the same layout calls.
    return rect;
  } else {
    c.cursor = w.root_entry;
  }
  w.seen_frame = c.frame;
  w.moved = {0, 0};
  w.rect = rect.moved(c.origin);

  const int outer = c.current_window;
  c.current_window = index;
  {
    const Event& e = current_event();
    if (e.type == EventType::pointer_down && c.pointer_window == id) c.front_request = id;
  }
  push_id(id + 0x10000);
  push_origin(rect.position(), {0, 0, rect.width, rect.height});
  draw_style({0, 0, rect.width, rect.height}, style, text, nullptr, false, false, false, false);
  const Edges& p = style.padding;
  begin_root({p.left, p.top, rect.width - p.horizontal(), rect.height - p.vertical()}, style);
  if (content) content(id);
  end_root();
  if (c.ring.pending && c.ring.window == index) draw_highlight_ring();
  pop_origin();
  pop_id();
  c.current_window = outer;

  const Rect result = rect.moved(c.windows[slot].moved);
  c.windows[slot].rect = result.moved(c.origin);
  return result;
}

void drag_window(const Rect& region) {
  Context& c = ctx();
  if (c.current_window < 0) return;
  const Id id = control_id(kDragHint, Focus::passive);
  const vec2 delta = current_event().delta;
  if (press_behaviour(region, id, press_drag).dragged)
    c.windows[static_cast<std::size_t>(c.current_window)].moved += delta;
}

// Windows are kept bottom to top: the one brought forward goes last.
void bring_to_front(int id) {
  Context& c = ctx();
  const auto found = std::find_if(c.windows.begin(), c.windows.end(),
                                  [id](const WindowState& w) { return w.id == id; });
  if (found != c.windows.end()) std::rotate(found, found + 1, c.windows.end());
}

}  // namespace wf::imgui
