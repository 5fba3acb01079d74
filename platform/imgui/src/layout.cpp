// [SECTION] layout: groups, spaces, areas, groups that clip, and the
// arrangement of the layout pass. Entries are kept in call order; a group's
// children follow it, and `end` skips its subtree. Sizes are measured
// bottom-up and arranged top-down, widths first, then heights (wrapped text
// knows its width before it measures its height).
#include <algorithm>
#include <cmath>

#include "context.h"
#include "text.h"
#include "wf/core/log.h"

namespace wf::imgui {

namespace {

// Width kept free for the bar when a scroll view's `bar` flag is set, in the same units as the
// rectangles.
constexpr float kScrollBar = 10;

// Options win over the style from 0 upwards; a negative option means unset. Callers test the
// result for > 0, so an option of 0 cancels the style's fixed size and leaves the content's.
float fixed_size(const LayoutEntry& e, int axis) {
  const float from_style = axis == 0 ? e.fixed_width : e.fixed_height;
  const float from_options = axis == 0 ? e.options.width : e.options.height;
  return from_options >= 0 ? from_options : from_style;
}

// The minimum is applied last and so wins a conflict: size 45 with a maximum of 40 and a minimum
// of 50 ends at 50. Negative limits are unset.
float clamp_size(const LayoutEntry& e, int axis, float size) {
  const float lo = axis == 0 ? e.options.min_width : e.options.min_height;
  const float hi = axis == 0 ? e.options.max_width : e.options.max_height;
  if (hi >= 0) size = std::min(size, hi);
  if (lo >= 0) size = std::max(size, lo);
  return size;
}

// The order decides: the entry's kind, then an explicit expand option, which beats even a fixed
// size, then a fixed size, and the style's wish last.
bool stretches(const LayoutEntry& e, int axis) {
  if (e.kind == LayoutEntry::Kind::flexible) return true;
  if (e.kind == LayoutEntry::Kind::space) return false;
  const int expand = axis == 0 ? e.options.expand_width : e.options.expand_height;
  if (expand >= 0) return expand == 1;
  if (fixed_size(e, axis) > 0) return false;
  return axis == 0 ? e.stretch_width : e.stretch_height;
}

const Edges& margin_of(const LayoutEntry& e) {
  return e.margin;
}
const Edges& padding_of(const LayoutEntry& e) {
  return e.padding;
}

// Values are copied because arranging happens after the calls are over and the next layout pass
// compares against them. The font size is stored resolved, so a change of the skin's size shows up
// as a difference.
void copy_style(LayoutEntry& e, const Style& style) {
  e.margin = style.margin;
  e.padding = style.padding;
  e.fixed_width = style.fixed_width;
  e.fixed_height = style.fixed_height;
  e.stretch_width = style.stretch_width;
  e.stretch_height = style.stretch_height;
  e.font_size = font_size_of(style);
  e.bold = style.bold;
  e.rich = style.rich_text;
}

float lead(const Edges& m, int axis) {
  return axis == 0 ? m.left : m.top;
}
float trail(const Edges& m, int axis) {
  return axis == 0 ? m.right : m.bottom;
}

bool is_container(const LayoutEntry& e) {
  return e.kind == LayoutEntry::Kind::group || e.kind == LayoutEntry::Kind::scroll;
}

template <typename F>
void for_children(std::vector<LayoutEntry>& entries, int parent, F&& f) {
  // Stepping from `end` to `end` visits direct children only. It needs each `end` to be final, so
  // it must not run while groups are still being recorded.
  const int end = entries[static_cast<std::size_t>(parent)].end;
  for (int i = parent + 1; i < end; i = entries[static_cast<std::size_t>(i)].end) {
    // A nested root (an area, a window) is laid out on its own.
    if (!entries[static_cast<std::size_t>(i)].root) f(entries[static_cast<std::size_t>(i)]);
  }
}

// Along the group's direction the children add up, across it the largest counts.
void measure(std::vector<LayoutEntry>& entries, int axis, TextMetrics* metrics, const Context& c) {
  // Children stand after their parent, so walking backwards has each child's natural size ready
  // before its group adds them up.
  for (int i = static_cast<int>(entries.size()) - 1; i >= 0; --i) {
    LayoutEntry& e = entries[static_cast<std::size_t>(i)];
    // Starts from what was asked, not from `natural`, which still holds the clamped result of an
    // earlier arrangement.
    float size = e.asked[axis];
    if (is_container(e)) {
      const bool along = (e.vertical ? 1 : 0) == axis;
      float total = 0, largest = 0, previous_trail = 0;
      bool first = true;
      for_children(entries, i, [&](const LayoutEntry& child) {
        const Edges m = margin_of(child);
        if (along) {
          // Neighbouring margins overlap instead of adding: a trailing 4 before a leading 6 leaves
          // a gap of 6, not 10.
          total += (first ? lead(m, axis) : std::max(previous_trail, lead(m, axis))) +
                   child.natural[axis];
          previous_trail = trail(m, axis);
        } else {
          largest = std::max(largest, lead(m, axis) + child.natural[axis] + trail(m, axis));
        }
        first = false;
      });
      const Edges p = padding_of(e);
      const float content = (along ? total + previous_trail : largest);
      // Stored without padding; arrange_children reads it to size what a scroll view scrolls.
      e.content[axis] = content;
      size = content + (axis == 0 ? p.horizontal() : p.vertical());
    } else if (axis == 1 && e.wraps && metrics != nullptr) {
      const std::string_view text(c.layout_text.data() + e.text_begin, e.text_size);
      const Edges p = padding_of(e);
      // The width comes from the horizontal arrangement, which must have run: 200 less 16 of
      // padding and a 16 wide picture leaves 168. The floor of 1 keeps a wrap width when nothing
      // is left.
      const float width = std::max(1.0f, e.rect.width - p.horizontal() - e.picture_width);
      size = measure_text(text, *metrics, e.font_size, e.bold, e.rich, width).y + p.vertical();
    }
    // A root's rectangle is given by its caller, so it needs no natural size; its content size
    // above is still recorded.
    if (e.root) continue;
    const float fixed = fixed_size(e, axis);
    if (fixed > 0 && e.kind != LayoutEntry::Kind::flexible) size = fixed;
    e.natural[axis] = clamp_size(e, axis, size);
  }
}

void arrange_children(std::vector<LayoutEntry>& entries, int parent, int axis) {
  LayoutEntry& g = entries[static_cast<std::size_t>(parent)];
  const Edges p = padding_of(g);
  // Children of a scroll view are placed from its own corner at 0, 0, those of other groups in the
  // coordinates of the group's rectangle.
  Rect inner =
      g.kind == LayoutEntry::Kind::scroll ? Rect{0, 0, g.rect.width, g.rect.height} : g.rect;
  if (g.kind == LayoutEntry::Kind::scroll) {
    // What scrolls is at least as large as the view; the bar takes room when
    // it was needed (widths are arranged before heights are known).
    inner.width = std::max(g.content.x + p.horizontal(), g.rect.width - (g.bar ? kScrollBar : 0));
    inner.height = std::max(g.content.y + p.vertical(), g.rect.height);
  }
  const float start = (axis == 0 ? inner.x + p.left : inner.y + p.top);
  const float room = (axis == 0 ? inner.width - p.horizontal() : inner.height - p.vertical());
  const bool along = (g.vertical ? 1 : 0) == axis;
  if (!along) {
    for_children(entries, parent, [&](LayoutEntry& child) {
      const Edges m = margin_of(child);
      float size = child.natural[axis];
      // Across the group a stretching child fills the room inside its margins, within its limits.
      // Others keep their natural size, even when it exceeds the room.
      if (stretches(child, axis))
        size = clamp_size(child, axis, room - lead(m, axis) - trail(m, axis));
      (axis == 0 ? child.rect.x : child.rect.y) = start + lead(m, axis);
      (axis == 0 ? child.rect.width : child.rect.height) = std::max(0.0f, size);
    });
    return;
  }
  int stretching = 0;
  float used = 0, previous_trail = 0;
  bool first = true;
  for_children(entries, parent, [&](const LayoutEntry& child) {
    const Edges m = margin_of(child);
    used += (first ? lead(m, axis) : std::max(previous_trail, lead(m, axis))) + child.natural[axis];
    previous_trail = trail(m, axis);
    first = false;
    if (stretches(child, axis)) ++stretching;
  });
  used += previous_trail;
  // Stretching children share what is left equally: room 300 with 180 used and two of them gives
  // 60 each. With too little room the share is 0 and children run past the end, as nothing is
  // shrunk.
  const float extra =
      stretching > 0 ? std::max(0.0f, room - used) / static_cast<float>(stretching) : 0;
  float pen = start;
  previous_trail = 0;
  first = true;
  for_children(entries, parent, [&](LayoutEntry& child) {
    const Edges m = margin_of(child);
    pen += first ? lead(m, axis) : std::max(previous_trail, lead(m, axis));
    first = false;
    float size = child.natural[axis];
    // The share comes on top of the natural size, so stretching children need not end up equal.
    // What a maximum cuts off is not passed on to the others.
    if (stretches(child, axis)) size = clamp_size(child, axis, size + extra);
    (axis == 0 ? child.rect.x : child.rect.y) = pen;
    (axis == 0 ? child.rect.width : child.rect.height) = size;
    pen += size;
    previous_trail = trail(m, axis);
  });
}

void arrange(std::vector<LayoutEntry>& entries, int axis) {
  // Forwards, the reverse of measure: a group's own rectangle must be set before its children are
  // placed in it.
  for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
    if (is_container(entries[static_cast<std::size_t>(i)])) arrange_children(entries, i, axis);
  }
}

bool at_group_end(const Context& c) {
  // True also inside a group that found no entry (-1), so everything called within it gets the
  // placeholder rectangle and leaves the cursor alone.
  if (c.groups.empty()) return true;
  const int top = c.groups.back();
  return top < 0 || c.cursor >= c.entries[static_cast<std::size_t>(top)].end;
}

LayoutEntry* replay(Context& c, LayoutEntry::Kind kind) {
  // A window the layout pass had and this pass does not (hidden since) is
  // passed over: roots are laid out on their own.
  while (!at_group_end(c) && c.entries[static_cast<std::size_t>(c.cursor)].root)
    c.cursor = c.entries[static_cast<std::size_t>(c.cursor)].end;
  if (at_group_end(c)) return nullptr;
  LayoutEntry& e = c.entries[static_cast<std::size_t>(c.cursor)];
  // The cursor stays on the entry, so a following call of the right kind can still match it. The
  // flag keeps a repeated mismatch from filling the log.
  if (e.kind != kind) {
    if (!c.reported_mismatch) {
      log::error("imgui: a pass made other layout calls than the layout pass");
      c.reported_mismatch = true;
    }
    return nullptr;
  }
  return &e;
}

bool same_inputs(const Context& c, const LayoutEntry& old, const LayoutEntry& e,
                 std::string_view wrap_text) {
  if (old.kind != e.kind || old.vertical != e.vertical || old.root != e.root ||
      old.margin != e.margin || old.padding != e.padding || old.fixed_width != e.fixed_width ||
      old.fixed_height != e.fixed_height || old.stretch_width != e.stretch_width ||
      old.stretch_height != e.stretch_height || old.font_size != e.font_size ||
      old.bold != e.bold || old.rich != e.rich || old.options != e.options ||
      old.asked != e.asked || old.wraps != e.wraps || old.picture_width != e.picture_width)
    return false;
  // For other entries the rectangle is a result of arranging, not an input, so it is compared for
  // roots alone.
  if (e.root && old.rect != e.rect) return false;
  return !e.wraps ||
         std::string_view(c.last_layout_text).substr(old.text_begin, old.text_size) == wrap_text;
}

// The layout pass records an entry where the last one recorded its
// counterpart; an entry asking for the same as then keeps its arrangement.
int record(Context& c, LayoutEntry& e, std::string_view wrap_text = {}) {
  const int index = c.layout_count++;
  if (!wrap_text.empty()) {
    e.wraps = true;
    // The offset is taken before the append, and the entry holds no pointer, since the buffer may
    // move as it grows.
    e.text_begin = c.layout_text.size();
    e.text_size = wrap_text.size();
    c.layout_text.append(wrap_text);
  }
  if (index < static_cast<int>(c.entries.size())) {
    LayoutEntry& old = c.entries[static_cast<std::size_t>(index)];
    if (same_inputs(c, old, e, wrap_text)) {
      // The kept entry's offset pointed into the last pass's text. It must now point into this
      // pass's buffer, where measure reads; the length is the same because the texts were equal.
      old.text_begin = e.text_begin;
      old.measured = e.measured;
      return index;
    }
    old = e;
  } else {
    c.entries.push_back(e);
  }
  c.layout_changed = true;
  return index;
}

// The entry the last layout pass recorded here, when it is this element
// asking for the same; null otherwise.
LayoutEntry* same_element(Context& c, LayoutEntry::Kind kind, const Style& style,
                          const Options& options, vec2 natural, std::string_view wrap_text,
                          float picture_width) {
  // Compares against the style directly, so that an unchanged element is recognised without
  // building an entry. What it checks has to stay in step with copy_style and same_inputs.
  const int index = c.layout_count;
  if (index >= static_cast<int>(c.entries.size())) return nullptr;
  LayoutEntry& old = c.entries[static_cast<std::size_t>(index)];
  const bool wraps = !wrap_text.empty();
  // An `end` right after the entry itself marks a leaf, which is what next_rect records.
  if (old.kind != kind || old.root || old.end != index + 1 || old.asked != natural ||
      old.margin != style.margin || old.padding != style.padding ||
      old.fixed_width != style.fixed_width || old.fixed_height != style.fixed_height ||
      old.stretch_width != style.stretch_width || old.stretch_height != style.stretch_height ||
      old.bold != style.bold || old.rich != style.rich_text || old.wraps != wraps ||
      old.font_size != font_size_of(style) || old.options != options)
    return nullptr;
  if (wraps &&
      (old.picture_width != picture_width ||
       std::string_view(c.last_layout_text).substr(old.text_begin, old.text_size) != wrap_text))
    return nullptr;
  return &old;
}

// A group's end is known once its children are recorded.
void record_end(Context& c, int index) {
  LayoutEntry& e = c.entries[static_cast<std::size_t>(index)];
  // A kept group still has its `end` from the last pass, so equality means it holds as many
  // entries as before. A newly written group starts at -1 and therefore counts as changed.
  if (e.end == c.layout_count) return;
  e.end = c.layout_count;
  c.layout_changed = true;
}

}  // namespace

void begin_layout_pass() {
  Context& c = ctx();
  c.layout_count = 0;
  c.layout_changed = false;
  // Offsets in the old entries refer to the previous text, so it is kept for comparison while this
  // pass fills the other buffer. The swap also reuses the memory of both.
  std::swap(c.layout_text, c.last_layout_text);
  c.layout_text.clear();
}

void end_layout_pass() {
  Context& c = ctx();
  if (c.layout_count != static_cast<int>(c.entries.size())) {
    // Entries beyond the count are left over from a longer pass. Dropping them changes the layout
    // even if the rest matched.
    c.entries.resize(static_cast<std::size_t>(c.layout_count));
    c.layout_changed = true;
  }
  // Nothing asked for anything else: every rectangle stays as arranged.
  if (c.layout_changed) arrange_all();
}

// Roots are entries without a parent: the screen, areas and window contents.
// Their rectangle is given, not arranged.
void begin_root(const Rect& rect, const Style& style) {
  Context& c = ctx();
  if (c.is_layout()) {
    LayoutEntry e;
    e.kind = LayoutEntry::Kind::group;
    e.vertical = true;
    copy_style(e, style);
    e.padding = {};  // the rectangle given is already inside the padding
    e.rect = rect;
    e.root = true;
    // Not yet known; end_root fills it in through record_end.
    e.end = -1;
    c.groups.push_back(record(c, e));
    return;
  }
  // Roots are replayed whatever the group above holds.
  const bool fits = c.cursor < static_cast<int>(c.entries.size()) &&
                    c.entries[static_cast<std::size_t>(c.cursor)].root;
  // The index is pushed before the cursor moves on to the first child. A -1 keeps the stack
  // balanced when no root is found here, and makes the calls inside yield placeholders.
  c.groups.push_back(fits ? c.cursor : -1);
  if (fits) {
    c.entries[static_cast<std::size_t>(c.cursor)].rect = rect;
    ++c.cursor;
  }
}

void end_root() {
  Context& c = ctx();
  const int index = c.groups.empty() ? -1 : c.groups.back();
  if (!c.groups.empty()) c.groups.pop_back();
  if (index < 0) return;
  if (c.is_layout()) {
    record_end(c, index);
    return;
  }
  // Skips children this pass did not ask for, but does not move the cursor back if it is already
  // further on.
  c.cursor = std::max(c.cursor, c.entries[static_cast<std::size_t>(index)].end);
}

void arrange_all() {
  Context& c = ctx();
  std::vector<LayoutEntry>& entries = c.entries;
  // The four steps depend on each other: arranging widths needs the content widths measured first,
  // and measuring heights needs the arranged widths.
  measure(entries, 0, c.host.metrics, c);
  arrange(entries, 0);
  measure(entries, 1, c.host.metrics, c);
  arrange(entries, 1);
}

Rect next_rect(LayoutEntry::Kind kind, const Style& style, const Options& options, vec2 natural,
               std::string_view wrap_text, float picture_width, const MeasuredText* measured) {
  Context& c = ctx();
  if (c.is_layout()) {
    if (LayoutEntry* kept =
            same_element(c, kind, style, options, natural, wrap_text, picture_width)) {
      // The common case of a steady frame: nothing to build, nothing to arrange.
      ++c.layout_count;
      if (!wrap_text.empty()) {
        kept->text_begin = c.layout_text.size();
        c.layout_text.append(wrap_text);
      }
      if (measured != nullptr) kept->measured = *measured;
      // Real rectangles exist only after the pass, so layout calls return this placeholder, and
      // last_rect() gives the same.
      c.last = {0, 0, 1, 1};
      return c.last;
    }
    LayoutEntry e;
    e.kind = kind;
    copy_style(e, style);
    e.options = options;
    // `asked` keeps the raw request for the next pass to compare, while measure overwrites
    // `natural` with the clamped size.
    e.asked = e.natural = natural;
    // A leaf's subtree is itself alone: record() will store it at `layout_count`, so its end is
    // one further.
    e.end = c.layout_count + 1;
    if (!wrap_text.empty()) e.picture_width = picture_width;
    if (measured != nullptr) e.measured = *measured;
    record(c, e, wrap_text);
    c.last = {0, 0, 1, 1};
    return c.last;
  }
  // Repaint and input passes walk the recorded entries in call order, so they have to make the
  // same layout calls as the layout pass.
  const LayoutEntry* e = replay(c, kind);
  if (e == nullptr) {
    c.last = {0, 0, 1, 1};
    return c.last;
  }
  ++c.cursor;
  c.last = e->rect;
  return c.last;
}

void begin_layout_group(LayoutEntry::Kind kind, bool vertical, const Style& style,
                        const Options& options) {
  Context& c = ctx();
  if (c.is_layout()) {
    LayoutEntry e;
    e.kind = kind;
    e.vertical = vertical;
    copy_style(e, style);
    // Groups take the width they are given, as paragraphs do, unless sized.
    e.stretch_width = true;
    // Scroll views fill what they are given.
    if (kind == LayoutEntry::Kind::scroll) e.stretch_height = true;
    e.options = options;
    e.end = -1;
    c.groups.push_back(record(c, e));
    return;
  }
  LayoutEntry* e = replay(c, kind);
  // A group without an entry is pushed as -1 so that its end call still finds something to pop.
  c.groups.push_back(e != nullptr ? c.cursor : -1);
  if (e == nullptr) return;
  ++c.cursor;
  // The rectangle is known from the layout pass, so the background goes under the children.
  if (c.is_repaint() && kind == LayoutEntry::Kind::group && &style != &empty_style()) {
    draw_style(e->rect, style, {}, nullptr, false, false, false, false);
  }
}

int end_layout_group() {
  Context& c = ctx();
  const int index = c.groups.empty() ? -1 : c.groups.back();
  // The outermost entry of the stack is not popped here; end_root removes that one.
  if (c.groups.size() > 1) c.groups.pop_back();
  if (index < 0) {
    c.last = {0, 0, 1, 1};
    return -1;
  }
  LayoutEntry& e = c.entries[static_cast<std::size_t>(index)];
  if (c.is_layout()) {
    record_end(c, index);
    c.last = {0, 0, 1, 1};
  } else {
    // Jumps behind the whole subtree, so a pass that made fewer calls inside the group still
    // continues at the right sibling.
    c.cursor = e.end;
    c.last = e.rect;
  }
  return index;
}

Rect last_rect() {
  return ctx().last;
}

void space(float pixels) {
  Context& c = ctx();
  // Space runs along the innermost group, and downwards when there is none or it found no entry.
  const bool vertical = [&] {
    if (c.groups.empty() || c.groups.back() < 0) return true;
    return c.entries[static_cast<std::size_t>(c.groups.back())].vertical;
  }();
  Options options;
  (vertical ? options.height : options.width) = pixels;
  // Size 0 across the group, so a space does not make it wider or higher in that direction.
  next_rect(LayoutEntry::Kind::space, empty_style(), options,
            vertical ? vec2(0, pixels) : vec2(pixels, 0));
}

void flexible_space() {
  // Asks for nothing itself and takes an equal share of the leftover room: alone before a button,
  // it pushes the button to the far end.
  next_rect(LayoutEntry::Kind::flexible, empty_style(), {}, {0, 0});
}

void begin_horizontal(const Style& style, const Options& options) {
  begin_layout_group(LayoutEntry::Kind::group, false, style, options);
}

void begin_vertical(const Style& style, const Options& options) {
  begin_layout_group(LayoutEntry::Kind::group, true, style, options);
}

void end_horizontal() {
  end_layout_group();
}
void end_vertical() {
  end_layout_group();
}

void begin_area(const Rect& rect, const Style& style) {
  Context& c = ctx();
  // Drawn before the origin moves, because `rect` is still in the surrounding coordinates.
  if (c.is_repaint() && &style != &empty_style())
    draw_style(rect, style, {}, nullptr, false, false, false, false);
  push_origin(rect.position(), {0, 0, rect.width, rect.height});
  const Edges p = style.padding;
  // From here on coordinates count from the area's corner: a rectangle {100, 50, 200, 80} with
  // padding 8 on each side moves the origin by 100, 50 and gives the root {8, 8, 184, 64}.
  begin_root({p.left, p.top, rect.width - p.horizontal(), rect.height - p.vertical()}, style);
}

void end_area() {
  // Undone in the reverse order of begin_area.
  end_root();
  pop_origin();
}

void push_origin(vec2 offset, const Rect& clip_local) {
  Context& c = ctx();
  c.origins.push_back(c.origin);
  c.clips.push_back(c.clip);
  c.origin += offset;
  // `clip_local` is in the new coordinates, so the origin must be moved first. Intersecting means
  // a nested group can narrow the clip but not widen it.
  c.clip = c.clip.intersect(clip_local.moved(c.origin));
}

void pop_origin() {
  Context& c = ctx();
  // Origins and clips are pushed and popped together, so one test covers both; a surplus pop
  // changes nothing.
  if (c.origins.empty()) return;
  c.origin = c.origins.back();
  c.clip = c.clips.back();
  c.origins.pop_back();
  c.clips.pop_back();
}

void begin_group(const Rect& rect) {
  // Moves the origin and clips without recording a layout entry, so the automatic layout does not
  // see this group.
  push_origin(rect.position(), {0, 0, rect.width, rect.height});
}

void end_group() {
  pop_origin();
}

}  // namespace wf::imgui
