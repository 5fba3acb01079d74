#pragma once
// The GUI's state: the frame's passes, the layout of the running pass, the
// per-id storage and the windows. One Context per GUI; the free functions
// of gui.h reach the one whose passes are running.

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "wf/imgui/gui.h"

namespace wf::imgui {

// An element's text as the layout pass measured it: the key of the text and
// its face, and its size (or, for wrapped text that stretches, its longest
// word's width).
struct MeasuredText {
  std::uint64_t key = 0;
  vec2 words{0, 0};
};

// Aligned to cache lines: what every pass reads comes first, on one line,
// and what a steady layout pass compares next, on the second, so that a
// steady frame reads two lines of a widget's entry in the layout pass and
// one in the others, however many widgets there are.
struct alignas(64) LayoutEntry {
  enum class Kind : std::uint8_t { element, group, space, flexible, scroll };
  Kind kind = Kind::element;
  bool root = false;  // an area, a window's content or the screen: its rectangle is given
  bool vertical = false;
  bool stretch_width = false, stretch_height = false;
  bool bold = false, rich = false;
  // Wrapped text measures its height once its width is known.
  bool wraps = false;
  int end = 0;            // one past the last entry of this subtree
  Rect rect{0, 0, 1, 1};  // arranged, in the coordinates the call was made in
  vec2 asked{0, 0};       // the size the call asked for (elements), padding included
  // What the layout needs of the style, copied: styles made for one call are gone by arranging.
  int font_size = 0;
  float fixed_width = 0, fixed_height = 0;
  Edges margin, padding;
  Options options;
  MeasuredText measured;
  // Read only when the layout is arranged anew.
  vec2 natural{0, 0};  // measured size, padding included
  vec2 content{0, 0};  // scroll views: the size of what scrolls
  bool bar = false;    // scroll views: room for the bar (as the last frame found it needed)
  std::size_t text_begin = 0, text_size = 0;
  float picture_width = 0;
};

struct WindowState {
  int id = 0;
  Rect rect;  // as last drawn, screen coordinates
  std::uint64_t seen_frame = 0;
  std::vector<DrawCommand> commands;
  vec2 moved{0, 0};  // dragged by in this pass
  // The layout pass that laid the window out, and its content's root entry
  // there: later passes of the frame draw it only if that pass had it.
  std::uint64_t laid_out_in = 0;
  int root_entry = -1;
};

// A press in progress: from the press inside the control until the release,
// or until the pointer leaves a control that is not dragged.
struct Hold {
  Id id = 0;
  int window = -1;  // the id of the window the control is in, -1 for the screen
  bool exclusive = true;
  bool dragged = false;
  std::uint64_t seen_frame = 0;
};

// A control the keyboard highlight can go to, as the last repaint drew it.
struct NavTarget {
  Id id = 0;
  Rect rect;  // screen coordinates
};

struct StoredState {
  std::unique_ptr<detail::StateSlot> slot;
  std::uint64_t seen_frame = 0;
};

// Counts calls per (seed, hint) in a pass without allocating.
class HintCounter {
 public:
  HintCounter() : slots_(4096) {}
  int next(std::uint64_t key);
  void reset() { ++generation_; }

 private:
  struct Slot {
    std::uint64_t key = 0;
    std::uint32_t generation = 0;
    int count = 0;
  };
  std::vector<Slot> slots_;
  std::uint32_t generation_ = 1;
};

// Text sizes by (text, size, face, wrap width), so a steady frame measures
// nothing twice. It grows (doubling, kept at most half full) to hold every
// text a screen shows: growing is the only time it takes memory.
class MeasureCache {
 public:
  MeasureCache() : slots_(1024) {}
  bool find(std::uint64_t key, vec2& size) const;
  void put(std::uint64_t key, vec2 size);
  std::size_t size() const { return used_; }

 private:
  struct Slot {
    std::uint64_t key = 0;
    vec2 size{0, 0};
    bool used = false;
  };
  std::size_t slot_of(std::uint64_t key) const;
  std::vector<Slot> slots_;
  std::size_t used_ = 0;
};

class Context {
 public:
  Host host;
  const Skin* skin = nullptr;
  DrawData draw;

  // The frame.
  std::uint64_t frame = 0;
  bool frame_open = false;
  double time = 0;
  vec2 screen{1280, 720};
  // The part of the screen clear of notches and rounded corners, as the
  // host last gave it; the whole screen when none was given.
  std::optional<Rect> safe;
  // GUI units per density-independent pixel of the display; 1 when the host
  // gave none (a 720-pixel-high screen at the baseline density).
  float units_per_dp = 1;
  bool went_down = false, went_up = false;
  bool shift = false, control = false;
  bool held = false;  // the primary pointer button, as of the pass's event
  struct Tracked {
    bool held = false, shift = false, control = false, pointer_known = false;
    vec2 last_pointer{0, 0};
  } frame_start;  // so that every GUI user of a frame sees its events alike

  // The pass.
  Event event;
  vec2 pointer{0, 0};  // screen coordinates of the event
  vec2 last_pointer{0, 0};
  bool pointer_known = false;
  std::vector<Id> id_stack;
  HintCounter hints;
  Id hot = 0;  // the control holding the pointer for itself
  std::vector<Hold> holds;
  Id keyboard = 0;
  bool keyboard_is_text = false;
  std::uint64_t keyboard_seen = 0;  // the frame the focused control was last drawn in
  std::string tooltip, pass_tooltip;
  Color tint{1, 1, 1, 1};

  // Layout of the running call of run_passes, kept from the last one: the
  // layout pass compares what each call asks for with it, and arranges
  // again only when something differs.
  std::vector<LayoutEntry> entries;
  int layout_count = 0;  // entries recorded by this layout pass so far
  bool layout_changed = false;
  std::string layout_text, last_layout_text;  // wrapped texts of this and the last layout pass
  int cursor = 0;
  std::vector<int> groups;  // open groups; -1 for a group the layout pass did not have
  // The scroll views begun and not yet ended in this pass, innermost last.
  struct OpenScrollView {
    Id id = 0;  // 0 in the layout pass
    Rect view;
    float room = 0;
  };
  std::vector<OpenScrollView> scroll_views;
  Rect last{0, 0, 1, 1};
  bool reported_mismatch = false;

  // Coordinates: the origin of the current group and the clip, in screen units.
  vec2 origin{0, 0};
  Rect clip{0, 0, 1280, 720};
  std::vector<vec2> origins;
  std::vector<Rect> clips;

  // The keyboard highlight: the control it is on, the controls it can go to
  // (this frame's and the last frame's repaints) and where it is drawn.
  Id nav = 0;
  std::vector<NavTarget> nav_targets, last_nav_targets;
  struct Ring {
    Rect rect;
    Rect clip;
    int window = -1;  // index into windows, -1 for the screen
    bool pending = false;
  } ring;
  std::optional<Rect> highlight;  // as the last repaint drew it

  // Windows, bottom to top; windows not seen in a frame are dropped.
  std::vector<WindowState> windows;
  std::uint64_t layout_passes = 0;
  int current_window = -1;  // index into windows
  int pointer_window = -1;  // id of the window under the pointer, -1 for the screen
  int front_request = -1;
  std::vector<DrawCommand> screen_commands;

  // Per-id state.
  std::unordered_map<std::uint64_t, StoredState> states;

  MeasureCache measures;
  std::string own_clipboard;

  WindowState* window_by_id(int id);
  Hold* hold_of(Id id);
  void end_hold(Id id);
  int window_under(vec2 screen_point) const;
  std::vector<DrawCommand>& layer();
  bool is_repaint() const { return event.type == EventType::repaint; }
  bool is_layout() const { return event.type == EventType::layout; }
  // The pointer as the current group sees it; far away when a window other
  // than the one being drawn is under the pointer.
  vec2 local_pointer() const;
  bool pointer_blocked() const;
};

// The context whose passes are running; null outside them.
extern Context* g_current_context;
inline Context* current() {
  return g_current_context;
}
inline Context& ctx() {  // current(), which must be set
  return *g_current_context;
}

// Inline: the layout runs them for every widget of every pass.
inline std::uint64_t mix(std::uint64_t a, std::uint64_t b) {
  std::uint64_t h = a ^ (b + 0x9E3779B97F4A7C15ull + (a << 6) + (a >> 2));
  h ^= h >> 33;
  h *= 0xFF51AFD7ED558CCDull;
  h ^= h >> 33;
  return h;
}
std::uint64_t hash_text(std::string_view text);

// Layout internals shared by the widgets.
Rect next_rect(LayoutEntry::Kind kind, const Style& style, const Options& options, vec2 natural,
               std::string_view wrap_text = {}, float picture_width = 0,
               const MeasuredText* measured = nullptr);
void begin_layout_group(LayoutEntry::Kind kind, bool vertical, const Style& style,
                        const Options& options);
int end_layout_group();  // the entry index, -1 when the layout pass did not have it
void begin_root(const Rect& rect, const Style& style);
void end_root();
void arrange_all();
void begin_layout_pass();
void end_layout_pass();  // arranges, unless every entry asked for what it did last time
void push_origin(vec2 offset, const Rect& clip_local);
void pop_origin();

// Text internals shared with the painter.
int font_size_of(const Style& style);
void register_tooltip(const Rect& rect, std::string_view tooltip);
void add_text(const Rect& rect, std::string_view text, const Style& style, const Color& color);
void add_fill(const Rect& rect, const Color& color);
// The keyboard highlight: a text field is being edited (it keeps the keys);
// a control offers itself in the repaint pass (true when the highlight is on
// it); the ring, into the current layer, over what is drawn there.
bool editing_text(const Context& c);
bool offer_to_highlight(const Rect& rect, Id id);
void draw_highlight_ring();

}  // namespace wf::imgui
