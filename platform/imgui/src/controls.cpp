// [SECTION] controls: labels, boxes, buttons, toggles, scroll views, the tooltip.
#include <algorithm>
#include <vector>

#include "context.h"
#include "wf/core/input.h"

namespace wf::imgui {

namespace {

// Buttons and toggles share this hint, so control_id numbers them in one sequence per id-stack
// level, and swapping one kind for the other leaves later ids alone.
constexpr int kButtonHint = 0x6274;
constexpr int kScrollHint = 0x7363;
constexpr float kScrollBar = 10;
constexpr float kScrollStep = 40;  // units per wheel notch

constexpr float kRingWidth = 3;

}  // namespace

// Runs for a control in each pass. The Hold in the context carries a press from pass to pass,
// while the returned Press tells only what this pass's event did, so clicked is true in a single
// pass.
Press press_behaviour(const Rect& rect, Id id, unsigned flags) {
  Context& c = ctx();
  const bool shared = (flags & press_shared) != 0;
  const bool drag = (flags & press_drag) != 0;
  Press press;
  Hold* hold = c.hold_of(id);
  // Marks the control as still drawn: end_frame drops holds not seen in the frame, and clears hot
  // with them.
  if (hold != nullptr) hold->seen_frame = c.frame;
  // The layout pass knows no rectangles yet: a press goes on through it.
  if (c.is_layout()) {
    press.held = hold != nullptr;
    return press;
  }
  // A control with a hold skips the clip test, so a press can still end after its control has
  // scrolled out of view.
  const Rect on_screen = rect.moved(c.origin);
  if (hold == nullptr && (on_screen.x_max() <= c.clip.x || on_screen.x >= c.clip.x_max() ||
                          on_screen.y_max() <= c.clip.y || on_screen.y >= c.clip.y_max()))
    return press;  // wholly clipped away (scrolled out of its view): nothing reaches it
  const Event& e = current_event();
  const bool inside = rect.contains(e.pointer) && c.clip.contains(e.pointer + c.origin);
  // A control holding the pointer for itself keeps others from hovering; a shared press leaves hot
  // alone and so does not.
  press.hovered = inside && (c.hot == 0 || c.hot == id);
  const int window =
      c.current_window >= 0 ? c.windows[static_cast<std::size_t>(c.current_window)].id : -1;
  // A shared control leaves the event as it is, so whatever runs after it in the pass can react
  // too.
  const auto take = [&] {
    if (!shared) use_event();
  };
  switch (e.type) {
    case EventType::pointer_down:
      if (e.button != 0 || !press.hovered || hold != nullptr) break;
      c.holds.push_back({id, window, !shared, false, c.frame});
      // The push may move the vector's storage and end_hold erases from it, so the pointer is
      // taken afresh here and set to null after each end_hold.
      hold = &c.holds.back();
      if (!shared) c.hot = id;
      take();
      break;
    case EventType::pointer_drag:
    case EventType::pointer_move:
      if (hold == nullptr) break;
      if (!drag && !inside) {  // leaving cancels the press, even if the pointer comes back
        c.end_hold(id);
        hold = nullptr;
        break;
      }
      if (e.type != EventType::pointer_drag) break;
      press.dragged = true;
      hold->dragged = true;
      // The caller sees dragged once, with held already false; the later release finds no hold and
      // so does not click.
      if ((flags & press_release_on_drag) != 0) {
        c.end_hold(id);
        hold = nullptr;
      }
      take();
      break;
    case EventType::pointer_up:
      if (hold == nullptr || e.button != 0) break;
      press.clicked = inside && !drag;
      c.end_hold(id);
      hold = nullptr;
      take();
      break;
    case EventType::key_down:
      // Enter clicks without making a hold, so held stays false for a keyboard click.
      if (id == c.nav && !drag && e.key == static_cast<int>(Key::Enter) && !editing_text(c)) {
        press.clicked = true;
        take();
      }
      break;
    default:
      break;
  }
  press.held = hold != nullptr;
  if (c.is_repaint() && !drag) press.highlighted = offer_to_highlight(rect, id);
  return press;
}

bool editing_text(const Context& c) {
  return c.keyboard != 0 && c.keyboard_is_text;
}

// A control the highlight can reach: some of it shows, under no other window.
bool offer_to_highlight(const Rect& rect, Id id) {
  Context& c = ctx();
  const int window =
      c.current_window >= 0 ? c.windows[static_cast<std::size_t>(c.current_window)].id : -1;
  const Rect on_screen = rect.moved(c.origin);
  const Rect shown = on_screen.intersect(c.clip);
  // Only the centre of the visible part is tested: a partly covered control stays reachable while
  // that point is free.
  if (shown.width <= 0 || shown.height <= 0 || c.window_under(shown.center()) != window)
    return false;
  c.nav_targets.push_back({id, shown});
  if (id != c.nav) return false;
  // The ring is only noted here. For a control outside windows, run_pass draws it once draw() has
  // returned, so that later controls do not cover it.
  c.ring = {on_screen, c.clip, c.current_window, true};
  return true;
}

int pointer_window() {
  return ctx().pointer_window;
}

void draw_highlight_ring() {
  Context& c = ctx();
  c.ring.pending = false;
  const Rect r = c.ring.rect.moved(-c.origin);
  const float w = kRingWidth, g = 2;  // the ring's width and its gap from the control
  // A 100 by 30 control at (50, 40) gets an outer rectangle of 110 by 40 at (45, 35).
  const Rect outer{r.x - g - w, r.y - g - w, r.width + 2 * (g + w), r.height + 2 * (g + w)};
  add_fill({outer.x, outer.y, outer.width, w}, kHighlightColor);
  add_fill({outer.x, outer.y_max() - w, outer.width, w}, kHighlightColor);
  // The side strips leave out the corners, which the top and bottom strips already fill, so a
  // translucent colour is not laid down twice.
  add_fill({outer.x, outer.y + w, w, outer.height - 2 * w}, kHighlightColor);
  add_fill({outer.x_max() - w, outer.y + w, w, outer.height - 2 * w}, kHighlightColor);
}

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
  const Press press = press_behaviour(rect, control_id(kButtonHint, Focus::passive, rect));
  register_tooltip(rect, content.tooltip);
  draw_style(rect, style, content.text, content.picture, press.hovered, press.held, false,
             press.highlighted);
  return press.clicked;
}

bool button(const Content& content, const Style& style, const Options& options) {
  return button(layout_rect(content.text, content.picture, style, options), content, style);
}

// Keeps no state: the caller must store the result and pass it in next time. The clicking pass
// still draws the old value.
bool toggle(const Rect& rect, bool on, const Content& content, const Style& style) {
  const Press press = press_behaviour(rect, control_id(kButtonHint, Focus::passive, rect));
  register_tooltip(rect, content.tooltip);
  draw_style(rect, style, content.text, content.picture, press.hovered, press.held, on,
             press.highlighted);
  return press.clicked ? !on : on;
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
  bool bar = false;  // the content was taller than the view
  // A finger (or the pointer) pressed on the content where nothing in it
  // took the press, and whether it has moved since: the content follows it,
  // as a phone's lists do, and a release after a move is no tap.
  bool held = false;
  bool moved = false;
};

// The caller keeps the returned position and passes it back in the next pass. Every call needs its
// end_scroll_view, also when it returns early.
vec2 begin_scroll_view(vec2 scroll, const Options& options, const Style& style) {
  Context& c = ctx();
  begin_layout_group(LayoutEntry::Kind::scroll, true, style, options);
  const Id id = control_id(kScrollHint, Focus::passive);
  const int index = c.groups.back();
  if (c.is_layout() && index >= 0) {
    bool& bar = c.entries[static_cast<std::size_t>(index)].bar;
    // The bar's coming or going changes the room for the content though no call asks for anything
    // new, so the rearranging has to be requested here.
    if (bar != state<ScrollState>(id).bar) c.layout_changed = true;
    bar = state<ScrollState>(id).bar;
  }
  if (c.is_layout() || index < 0) {
    // Empty entries keep the pops in end_scroll_view balanced, and the id of 0 tells it that there
    // is no view to hold.
    c.scroll_views.push_back({});
    push_origin({0, 0}, {0, 0, 0, 0});
    return scroll;
  }
  const LayoutEntry& e = c.entries[static_cast<std::size_t>(index)];
  const Rect view = e.rect;
  const float content_height = e.content.y + style.padding.vertical();
  // Content 500 high with padding in a view of 300 leaves 200 to scroll; content that fits leaves
  // 0.
  const float room = std::max(0.0f, content_height - view.height);
  const float content_width = e.content.x + style.padding.horizontal();
  const float room_x = std::max(0.0f, content_width - view.width + (room > 0 ? kScrollBar : 0));
  const Event ev = current_event();  // as it came, before a control below uses it
  ScrollState& st = state<ScrollState>(id);
  st.bar = room > 0;
  const Rect bar{view.x_max() - kScrollBar, view.y, kScrollBar, view.height};
  if (ev.type == EventType::scroll && view.contains(ev.pointer) && room > 0) {
    // This runs before the content does, so of two nested views that can both scroll, the outer
    // one takes the wheel.
    scroll.y -= ev.delta.y * kScrollStep;
    use_event();
  }
  const Press grabbed = room > 0 ? press_behaviour(bar, id, press_drag) : Press{};
  if (grabbed.dragged) {
    // Pointer movement on the bar is scaled up to content movement: with content 500 and view 300,
    // dragging 30 scrolls 50.
    scroll.y += ev.delta.y * (content_height / std::max(1.0f, view.height));
  } else if (!grabbed.held && ev.type == EventType::pointer_drag && st.held) {
    scroll.y -= ev.delta.y;
    st.moved = true;
    use_event();
  } else if (ev.type == EventType::pointer_up && st.held) {
    // A shared control inside may hold this same press. Using the release before the content runs
    // keeps it from clicking after a scroll; without a move the release goes on to it.
    if (st.moved) use_event();
    st.held = st.moved = false;
  }
  // Also catches content that shrank: a position of 180 becomes 50 when the room falls to 50.
  scroll.y = std::clamp(scroll.y, 0.0f, room);
  scroll.x = std::clamp(scroll.x, 0.0f, room_x);
  draw_style(view, style, {}, nullptr, false, false, false, false);
  if (c.is_repaint() && room > 0) {
    // For view 300 and content 500 the thumb is 180 high; at scroll 100 of 200 it sits 60 below
    // the top. The minimum keeps it large enough to grab in long content.
    const float thumb = std::max(20.0f, view.height * view.height / content_height);
    const float at = view.y + (view.height - thumb) * (scroll.y / room);
    add_fill(bar, {0, 0, 0, 0.25f});
    add_fill({bar.x + 2, at + 2, bar.width - 4, thumb - 4}, {1, 1, 1, grabbed.held ? 0.9f : 0.6f});
  }
  c.scroll_views.push_back({id, view, room});
  // The origin moves back by the scroll position, and the clip, given in the content's
  // coordinates, starts at that position, so it stays over the view.
  push_origin(view.position() - scroll,
              {scroll.x, scroll.y, view.width - (room > 0 ? kScrollBar : 0), view.height});
  return scroll;
}

void end_scroll_view() {
  // Comes first so that the pointer read below is in the coordinates the view's rectangle was
  // stored in.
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
