// [SECTION] controls: labels, boxes, buttons, toggles, scroll views, the tooltip.
#include <algorithm>
#include <vector>

#include "context.h"

namespace wf::imgui {

namespace {

constexpr int kButtonHint = 0x6274;
constexpr int kScrollHint = 0x7363;
constexpr float kScrollBar = 10;
constexpr float kScrollStep = 40;  // units per wheel notch

// Press inside, release inside: the click. The control holds the pointer
// while pressed, so a release outside cancels it.
bool press_behaviour(const Rect& rect, Id id, bool& hovered, bool& held) {
  Context& c = ctx();
  const Event& e = current_event();
  hovered = rect.contains(e.pointer) && (c.hot == 0 || c.hot == id);
  bool clicked = false;
  if (e.type == EventType::pointer_down && e.button == 0 && rect.contains(e.pointer)) {
    c.hot = id;
    use_event();
  } else if (e.type == EventType::pointer_up && e.button == 0 && c.hot == id) {
    c.hot = 0;
    clicked = rect.contains(e.pointer);
    use_event();
  } else if (e.type == EventType::pointer_drag && c.hot == id) {
    use_event();
  }
  held = c.hot == id;
  return clicked;
}

}  // namespace

void label(const Rect& rect, const Content& content, const Style& style) {
  register_tooltip(rect, content.tooltip);
  draw_style(rect, style, content.text, content.picture, false, false, false, false);
}

void label(const Content& content, const Style& style, const Options& options) {
  label(layout_rect(content.text, content.picture, style, options), content, style);
}

void box(const Rect& rect, const Content& content, const Style& style) {
  label(rect, content, style);
}

void box(const Content& content, const Style& style, const Options& options) {
  box(layout_rect(content.text, content.picture, style, options), content, style);
}

bool button(const Rect& rect, const Content& content, const Style& style) {
  const Id id = control_id(kButtonHint, Focus::passive, rect);
  bool hovered = false, held = false;
  const bool clicked = press_behaviour(rect, id, hovered, held);
  register_tooltip(rect, content.tooltip);
  draw_style(rect, style, content.text, content.picture, hovered, held, false, false);
  return clicked;
}

bool button(const Content& content, const Style& style, const Options& options) {
  return button(layout_rect(content.text, content.picture, style, options), content, style);
}

bool toggle(const Rect& rect, bool on, const Content& content, const Style& style) {
  const Id id = control_id(kButtonHint, Focus::passive, rect);
  bool hovered = false, held = false;
  const bool clicked = press_behaviour(rect, id, hovered, held);
  register_tooltip(rect, content.tooltip);
  draw_style(rect, style, content.text, content.picture, hovered, held, on, false);
  return clicked ? !on : on;
}

bool toggle(bool on, const Content& content, const Style& style, const Options& options) {
  return toggle(layout_rect(content.text, content.picture, style, options), on, content, style);
}

std::string_view tooltip() {
  return ctx().pass_tooltip;
}

// The view is the layout rectangle; what scrolls is laid out from the
// view's corner, moved by the scroll position and clipped by the view.
struct ScrollState {
  float grab = -1;   // where the bar was grabbed, -1 when it is not
  bool bar = false;  // the content was taller than the view
  // A finger (or the pointer) pressed on the content where nothing in it
  // took the press, and whether it has moved since: the content follows it,
  // as a phone's lists do, and a release after a move is no tap.
  bool held = false;
  bool moved = false;
};

vec2 begin_scroll_view(vec2 scroll, const Options& options, const Style& style) {
  Context& c = ctx();
  begin_layout_group(LayoutEntry::Kind::scroll, true, style, options);
  const Id id = control_id(kScrollHint, Focus::passive);
  const int index = c.groups.back();
  if (c.is_layout() && index >= 0)
    c.entries[static_cast<std::size_t>(index)].bar = state<ScrollState>(id).bar;
  if (c.is_layout() || index < 0) {
    c.scroll_views.push_back({});
    push_origin({0, 0}, {0, 0, 0, 0});
    return scroll;
  }
  const LayoutEntry& e = c.entries[static_cast<std::size_t>(index)];
  const Rect view = e.rect;
  const float content_height = e.content.y + style.padding.vertical();
  const float room = std::max(0.0f, content_height - view.height);
  const float content_width = e.content.x + style.padding.horizontal();
  const float room_x = std::max(0.0f, content_width - view.width + (room > 0 ? kScrollBar : 0));
  const Event& ev = current_event();
  ScrollState& st = state<ScrollState>(id);
  st.bar = room > 0;
  const Rect bar{view.x_max() - kScrollBar, view.y, kScrollBar, view.height};
  if (ev.type == EventType::scroll && view.contains(ev.pointer) && room > 0) {
    scroll.y -= ev.delta.y * kScrollStep;
    use_event();
  } else if (ev.type == EventType::pointer_down && ev.button == 0 && room > 0 &&
             bar.contains(ev.pointer)) {
    c.hot = id;
    st.grab = ev.pointer.y;
    use_event();
  } else if (ev.type == EventType::pointer_drag && c.hot == id) {
    scroll.y += ev.delta.y * (content_height / std::max(1.0f, view.height));
    use_event();
  } else if (ev.type == EventType::pointer_up && c.hot == id) {
    c.hot = 0;
    st.grab = -1;
    use_event();
  } else if (ev.type == EventType::pointer_drag && st.held) {
    scroll.y -= ev.delta.y;
    st.moved = true;
    use_event();
  } else if (ev.type == EventType::pointer_up && st.held) {
    if (st.moved) use_event();
    st.held = st.moved = false;
  }
  scroll.y = std::clamp(scroll.y, 0.0f, room);
  scroll.x = std::clamp(scroll.x, 0.0f, room_x);
  draw_style(view, style, {}, nullptr, false, false, false, false);
  if (c.is_repaint() && room > 0) {
    const float thumb = std::max(20.0f, view.height * view.height / content_height);
    const float at = view.y + (view.height - thumb) * (scroll.y / room);
    add_fill(bar, {0, 0, 0, 0.25f});
    add_fill({bar.x + 2, at + 2, bar.width - 4, thumb - 4}, {1, 1, 1, c.hot == id ? 0.9f : 0.6f});
  }
  c.scroll_views.push_back({id, view, room});
  push_origin(view.position() - scroll,
              {scroll.x, scroll.y, view.width - (room > 0 ? kScrollBar : 0), view.height});
  return scroll;
}

void end_scroll_view() {
  pop_origin();
  std::vector<Context::OpenScrollView>& views = ctx().scroll_views;
  if (!views.empty()) {
    const Context::OpenScrollView v = views.back();
    views.pop_back();
    // A press that nothing in the content used holds the content.
    const Event& ev = current_event();
    if (v.id != 0 && v.room > 0 && ev.type == EventType::pointer_down && ev.button == 0 &&
        v.view.contains(ev.pointer)) {
      ScrollState& st = state<ScrollState>(v.id);
      st.held = true;
      st.moved = false;
    }
  }
  end_layout_group();
}

}  // namespace wf::imgui
