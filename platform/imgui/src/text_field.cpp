// [SECTION] the single-line text field: focus, caret, selection, clipboard.
#include <algorithm>
#include <cmath>

#include "context.h"
#include "text.h"
#include "wf/core/input.h"

namespace wf::imgui {

namespace {

// Runs an immediate-mode, one-line text field. The caller passes the text in on every call and
// must keep the returned string, since only the caret, the selection's other end and the scroll
// persist between calls. A call takes its id, clamps the kept offsets, applies the current event,
// and draws only on a repaint. Focus lives in the shared context: the field edits while `keyboard`
// equals its id, and the frame stamp it leaves there is what `wants_text_input` checks.
constexpr int kFieldHint = 0x7466;

// Kept per control id. The offsets are bytes, not characters, and equal offsets mean nothing is
// selected. The caret is the end that moves; shift leaves the anchor where it was.
struct FieldState {
  std::size_t caret = 0;
  std::size_t anchor = 0;  // the other end of the selection
  float scroll = 0;        // how far the text is moved left to keep the caret in view
};

// Picks the byte count by range and puts six bits in each trailing byte: U+00E9 becomes C3 A9, its
// top bits 3 going into C0 and its low bits 29 (hex) into 80.
void append_utf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out.push_back(static_cast<char>(code));
  } else if (code < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (code >> 6)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else if (code < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (code >> 12)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (code >> 18)));
    out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
}

// Steps back over UTF-8 continuation bytes (10xxxxxx) to a lead byte, so the caret never stops
// inside a character: in "aé", three bytes long, 3 goes to 1.
std::size_t previous_boundary(std::string_view text, std::size_t i) {
  if (i == 0) return 0;
  --i;
  while (i > 0 && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) --i;
  return i;
}

std::size_t next_boundary(std::string_view text, std::size_t i) {
  if (i >= text.size()) return text.size();
  next_code_point(text, i);
  return i;
}

// Measures with rich text off and no wrapping, so typed tags take room just as they are painted.
float width_of(std::string_view text, const Style& style) {
  Context& c = ctx();
  if (c.host.metrics == nullptr || text.empty()) return 0;
  return measure_text(text, *c.host.metrics, font_size_of(style), style.bold, false, 0).x;
}

// The byte index whose caret position is nearest to `x` from the text's start.
std::size_t index_at(std::string_view text, const Style& style, float x) {
  std::size_t i = 0;
  float pen = 0;
  Context& c = ctx();
  while (i < text.size() && c.host.metrics != nullptr) {
    std::size_t next = i;
    const float advance =
        c.host.metrics->advance(next_code_point(text, next), font_size_of(style), style.bold);
    // Compares with the middle of the character: with advances of 10, an x of 12 passes 5 but not
    // 15 and gives index 1. An x beyond the last middle gives the end of the text.
    if (x < pen + advance / 2) return i;
    pen += advance;
    i = next;
  }
  return text.size();
}

std::string clipboard_text() {
  Context& c = ctx();
  return c.host.get_clipboard ? c.host.get_clipboard() : c.own_clipboard;
}

void set_clipboard_text(const std::string& text) {
  Context& c = ctx();
  if (c.host.set_clipboard)
    c.host.set_clipboard(text);
  else
    c.own_clipboard = text;
}

// Replaces the selection with `insert`; the caret ends after it.
void replace_selection(std::string& value, FieldState& st, std::string_view insert) {
  const std::size_t from = std::min(st.caret, st.anchor), to = std::max(st.caret, st.anchor);
  // Equal ends make this a plain insertion, and an empty `insert` a deletion. Replacing bytes 2 to
  // 5 with two bytes leaves the caret at 4.
  value.replace(from, to - from, insert);
  st.caret = st.anchor = from + insert.size();
}

// Applies one key to the text and consumes the event, even when nothing changes, such as a copy
// without a selection. A key it doesn't handle returns early and leaves the event unused.
void edit_key(std::string& value, FieldState& st, const Event& e) {
  Context& c = ctx();
  const Key key = static_cast<Key>(e.key);
  const bool selection = st.caret != st.anchor;
  const std::size_t low = std::min(st.caret, st.anchor), high = std::max(st.caret, st.anchor);
  if (e.control && key == Key::A) {
    st.anchor = 0;
    st.caret = value.size();
  } else if (e.control && (key == Key::C || key == Key::X)) {
    if (selection) set_clipboard_text(value.substr(low, high - low));
    if (selection && key == Key::X) replace_selection(value, st, {});
  } else if (e.control && key == Key::V) {
    std::string pasted = clipboard_text();
    // Line breaks are dropped because the field holds a single line.
    std::erase_if(pasted, [](char ch) { return ch == '\n' || ch == '\r'; });
    replace_selection(value, st, pasted);
  } else if (key == Key::Left || key == Key::Right) {
    // Without shift, an arrow collapses a selection to its left or right end instead of stepping a
    // character.
    if (selection && !e.shift) {
      st.caret = key == Key::Left ? low : high;
    } else {
      st.caret =
          key == Key::Left ? previous_boundary(value, st.caret) : next_boundary(value, st.caret);
    }
    if (!e.shift) st.anchor = st.caret;
  } else if (key == Key::Up || key == Key::Down) {
    st.caret = key == Key::Up ? 0 : value.size();
    if (!e.shift) st.anchor = st.caret;
  } else if (key == Key::Backspace) {
    // With nothing selected, selects the character before the caret so the same replacement
    // removes it; at the start both ends stay 0 and nothing goes.
    if (!selection) st.anchor = previous_boundary(value, st.caret);
    replace_selection(value, st, {});
  } else if (key == Key::Enter || key == Key::Escape) {
    // Both keys only give up the focus. Earlier edits were already returned to the caller, so
    // Escape restores nothing.
    c.keyboard = 0;
    c.keyboard_is_text = false;
  } else {
    return;  // other keys stay with other controls
  }
  use_event();
}

}  // namespace

std::string text_field(const Rect& rect, std::string_view text, const Style& style) {
  Context& c = ctx();
  const Id id = control_id(kFieldHint, Focus::keyboard, rect);
  FieldState& st = state<FieldState>(id);
  std::string value(text);
  // The caller may pass a shorter text than last time, and an offset past its end would make
  // `substr` and `replace` throw.
  st.caret = std::min(st.caret, value.size());
  st.anchor = std::min(st.anchor, value.size());
  const Rect inner{rect.x + style.padding.left, rect.y + style.padding.top,
                   rect.width - style.padding.horizontal(), rect.height - style.padding.vertical()};
  const Event e = current_event();  // as it came: the press below uses it
  // Adding the scroll turns the pointer into a distance from the text's start: pointer 130, inner
  // left 100 and scroll 20 give 50.
  const float local_x = e.pointer.x - inner.x + st.scroll;
  const Press press = press_behaviour(rect, id, press_drag);
  switch (e.type) {
    case EventType::pointer_down:
      if (e.button != 0) break;
      if (press.held) {
        c.keyboard = id;
        c.keyboard_is_text = true;
        st.caret = index_at(value, style, local_x);
        if (!e.shift) st.anchor = st.caret;
      } else if (c.keyboard == id) {
        c.keyboard = 0;  // a press elsewhere ends the editing
        c.keyboard_is_text = false;
      }
      break;
    case EventType::pointer_drag:
      if (press.dragged) st.caret = index_at(value, style, local_x);
      break;
    case EventType::key_down:
      if (c.keyboard == id) {
        edit_key(value, st, e);
      } else if (id == c.nav && e.key == static_cast<int>(Key::Enter) && !editing_text(c)) {
        c.keyboard = id;  // Enter on the highlight starts the editing, the caret at the end
        c.keyboard_is_text = true;
        st.caret = st.anchor = value.size();
        use_event();
      }
      break;
    case EventType::character:
      // Characters arriving with control held are ignored, so a shortcut doesn't also type its
      // letter.
      if (c.keyboard == id && !e.control) {
        std::string typed;
        append_utf8(typed, e.character);
        replace_selection(value, st, typed);
        use_event();
      }
      break;
    default:
      break;
  }
  const bool focused = c.keyboard == id;
  if (focused) {
    // Renewed on every call while focused, so the claim on text input lapses once the field is no
    // longer called.
    c.keyboard_seen = c.frame;
    c.keyboard_is_text = true;
  }
  if (!c.is_repaint()) return value;
  offer_to_highlight(rect, id);

  const bool hovered = rect.contains(current_event().pointer);
  draw_style(rect, style, {}, nullptr, hovered, false, false, focused);
  const float caret_x = width_of(std::string_view(value).substr(0, st.caret), style);
  // Leaves room for the caret's width of 2: at width 100, a caret at 150 scrolls the text by 52
  // and is drawn at 98. The next line handles a caret left of the view.
  if (caret_x - st.scroll > inner.width - 2) st.scroll = caret_x - inner.width + 2;
  if (caret_x < st.scroll) st.scroll = caret_x;
  const float line =
      c.host.metrics != nullptr ? c.host.metrics->line_height(font_size_of(style), style.bold) : 0;
  const float top = inner.y + std::round((inner.height - line) / 2);
  push_origin({0, 0}, inner);
  // Filled before the text is added, so the glyphs lie over the highlight.
  if (focused && st.caret != st.anchor) {
    const std::size_t low = std::min(st.caret, st.anchor), high = std::max(st.caret, st.anchor);
    const float x0 = width_of(std::string_view(value).substr(0, low), style);
    const float x1 = width_of(std::string_view(value).substr(0, high), style);
    add_fill({inner.x - st.scroll + x0, top, x1 - x0, line}, {0.3f, 0.55f, 1.0f, 0.45f});
  }
  const std::size_t before = c.layer().size();
  const StyleState& look = style.state(hovered || focused, false, false);
  add_text({inner.x - st.scroll, top, std::max(inner.width, width_of(value, style) + 4), line},
           value, style, look.text);
  // `add_text` may add no command, and then the last one belongs to something else and must not be
  // changed.
  if (c.layer().size() > before) {
    DrawCommand& command = c.layer().back();
    command.rich = false;  // typed text shows as typed
    command.wrap = false;
    command.alignment = Alignment::upper_left;
  }
  // Shows the caret for the first 0.6 of each unit of time: at 7.3 it is drawn, at 7.7 not.
  if (focused && std::fmod(c.time, 1.0) < 0.6)
    add_fill({inner.x - st.scroll + caret_x, top, 2, line}, look.text);
  pop_origin();
  return value;
}

std::string text_field(std::string_view text, const Style& style, const Options& options) {
  // An empty text is laid out as one space, so the field is still measured from some text.
  return text_field(
      layout_rect(text.empty() ? std::string_view(" ") : text, nullptr, style, options), text,
      style);
}

// Allows a stamp one frame old, as the field may not have run yet this frame: a stamp of 10 still
// counts in frame 11, not in 12.
bool wants_text_input(const Context& context) {
  return context.keyboard != 0 && context.keyboard_is_text &&
         context.keyboard_seen + 1 >= context.frame;
}

}  // namespace wf::imgui
