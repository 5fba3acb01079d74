#pragma once
// The immediate-mode GUI: free functions called in every GUI pass.
//
// Promises
// - A frame runs the same drawing code several times: one layout pass, one
//   pass per input event of the frame (pointer down, up, drag, scroll, key
//   down, key up, character; a move with no button held makes no pass, the
//   repaint pass seeing where the pointer rests), then one repaint pass. Every pass must make
//   the same layout calls; the rectangles the layout pass computed are what
//   the later passes of the frame return. During the layout pass layout
//   calls return the placeholder (0, 0, 1, 1).
// - Only the repaint pass draws (the draw list, see draw_data.h).
// - Between frames the GUI keeps state per control id only (text fields,
//   scroll views, presses held, windows and their order); state of an id
//   not seen for a whole frame is dropped, and a frame in which no GUI ran
//   draws nothing and drops it all.
// - Every control that takes the pointer goes through press_behaviour: a
//   press inside, held across any number of frames while the pointer stays
//   inside, then released inside is a click; leaving before the release
//   cancels it. The keyboard highlight sits on one such control from the
//   second frame on: the arrow keys move it, Enter clicks it.
// - Ids: control_id(hint, focus, rect) is the same for the same call in
//   every pass (the id stack, the hint and the count of earlier calls with
//   that hint in the pass).
// - Coordinates are GUI units, origin at the top left of the current group
//   or window, y down; the screen is screen_size() units.
//
// [SECTION] passes   [SECTION] events and ids   [SECTION] layout
// [SECTION] drawing  [SECTION] presses          [SECTION] controls
// [SECTION] windows

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "wf/imgui/draw_data.h"
#include "wf/imgui/picture.h"
#include "wf/imgui/rect.h"
#include "wf/imgui/style.h"
#include "wf/imgui/text_metrics.h"

namespace wf {
class Input;
}

namespace wf::imgui {

using Id = std::uint32_t;
class Context;

// A callable borrowed for the length of a call and never kept, so that
// passing a lambda makes nothing on the heap.
template <typename Signature>
class FunctionRef;
template <typename R, typename... Args>
class FunctionRef<R(Args...)> {
 public:
  // Lambdas pass as they are; copies of a FunctionRef are left to the copy
  // constructor by the constraint.
  template <typename F>
  requires(!std::is_same_v<std::remove_cvref_t<F>, FunctionRef> &&
           std::is_invocable_r_v<R, F&, Args...>)
      FunctionRef(F&& f)  // NOLINT(bugprone-forwarding-reference-overload)
      : object_(const_cast<void*>(static_cast<const void*>(std::addressof(f)))),
        call_([](void* object, Args... args) -> R {
          return (*static_cast<std::remove_reference_t<F>*>(object))(std::forward<Args>(args)...);
        }) {}
  R operator()(Args... args) const { return call_(object_, std::forward<Args>(args)...); }

 private:
  void* object_;
  R (*call_)(void*, Args...);
};

// ---------------------------------------------------------------- [SECTION] passes

struct EventType {
  enum Value {
    layout,
    repaint,
    pointer_down,
    pointer_up,
    pointer_drag,
    pointer_move,
    scroll,
    key_down,
    key_up,
    character,
    used
  };
};

struct Event {
  EventType::Value type = EventType::layout;
  vec2 pointer{0, 0};  // in the current group's coordinates
  int button = 0;
  vec2 delta{0, 0};  // pointer movement (drag, move) or scroll (y up positive notches)
  int key = -1;      // wf::Key as an int on key events
  char32_t character = 0;
  bool shift = false, control = false;
};

// What the host lends the GUI for its frames.
struct Host {
  const Pictures* pictures = nullptr;
  TextMetrics* metrics = nullptr;
  // Clipboard text; without these the GUI keeps its own.
  std::function<std::string()> get_clipboard;
  std::function<void(const std::string&)> set_clipboard;
};

struct ContextDeleter {
  void operator()(Context* context) const;
};
using ContextPtr = std::unique_ptr<Context, ContextDeleter>;
ContextPtr make_context(Host host);
Host& host_of(Context& context);
// Complete after end_frame; transient: valid until the next frame's passes.
const DrawData& draw_data(const Context& context);
// The tooltip as the last pass of the last frame left it.
std::string_view last_tooltip(const Context& context);
// The control the keyboard highlight is on, in screen coordinates, as the
// last frame drew it; none when no control could take it.
std::optional<Rect> highlight(const Context& context);

// Runs `draw` once per pass of a frame, with `input`'s events of the frame.
// Several calls in one frame (several GUI users) add to the same draw list.
// Where `taken_above` says something drawn over the GUI takes the pointer
// (a point in the input's units), the GUI sees the pointer nowhere.
void run_passes(Context& context, const Input& input, double time, FunctionRef<void()> draw,
                const std::function<bool(vec2)>& taken_above = {});
// Ends the frame: drops per-id state not seen in it and orders the windows'
// drawing. The draw list is complete after this.
void end_frame(Context& context);

// ---------------------------------------------------------------- [SECTION] events and ids

enum class Focus { passive, keyboard };

const Event& current_event();  // the pass's event (transient: do not store)
void use_event();              // later controls in this pass ignore the event
Id control_id(int hint, Focus focus, const Rect& rect = {});
Id hot_control();  // the control that holds the pointer, 0 for none
void set_hot_control(Id id);
Id keyboard_control();  // the control with keyboard focus, 0 for none
void set_keyboard_control(Id id);
void push_id(std::string_view name);
void push_id(int number);
void pop_id();
struct IdScope {
  explicit IdScope(std::string_view name) { push_id(name); }
  explicit IdScope(int number) { push_id(number); }
  ~IdScope() { pop_id(); }
  IdScope(const IdScope&) = delete;
  IdScope& operator=(const IdScope&) = delete;
};
// Per-id state kept between frames, made with T{} on first use.
template <typename T>
T& state(Id id);
bool pointer_went_down();  // the primary button went down this frame
bool pointer_went_up();    // the primary button went up this frame
double time();             // game seconds of the frame
vec2 screen_size();
// The screen's safe area (clear of notches and rounded corners), in the
// same units; where windows anchored to the screen's edges and corners sit.
Rect safe_area();
// The least width and height, in the same units, of what a finger presses
// or drags: 48 density-independent pixels at the display's density.
float thumb_size();
bool repainting();
bool laying_out();

// ---------------------------------------------------------------- [SECTION] layout

// Options of one layout element; a negative value leaves the choice to the style.
struct Options {
  float width = -1, height = -1;  // fixed
  float min_width = -1, max_width = -1, min_height = -1, max_height = -1;
  int expand_width = -1, expand_height = -1;  // 1 stretches, 0 does not
  friend bool operator==(const Options&, const Options&) = default;
};

void set_skin(const Skin* skin);
const Skin& skin();
const Style& style(std::string_view name);  // of the current skin

vec2 calc_size(std::string_view text, const Picture* picture, const Style& style);
float calc_height(std::string_view text, const Style& style, float width);
// A rectangle from the layout for a content of that size in `style`.
Rect layout_rect(std::string_view text, const Picture* picture, const Style& style,
                 const Options& options = {});
Rect layout_rect(vec2 content_size, const Style& style, const Options& options = {});
Rect last_rect();  // of the last layout element or group (transient)
void space(float pixels);
void flexible_space();
void begin_horizontal(const Style& style = empty_style(), const Options& options = {});
void end_horizontal();
void begin_vertical(const Style& style = empty_style(), const Options& options = {});
void end_vertical();
// An area: automatic layout starts afresh inside `rect`.
void begin_area(const Rect& rect, const Style& style = empty_style());
void end_area();
// A group: clips to `rect` and moves the origin to its corner.
void begin_group(const Rect& rect);
void end_group();
// Returns the scroll position, changed by the scroll wheel, by dragging the
// bar, or by dragging the content itself where nothing in it took the press
// (a release after such a drag reaches nothing in the content). The content
// is clipped to the view.
vec2 begin_scroll_view(vec2 scroll, const Options& options = {},
                       const Style& style = empty_style());
void end_scroll_view();

// ---------------------------------------------------------------- [SECTION] drawing

void set_color(const Color& tint);  // global tint for everything drawn after
Color color();
// Draws `style` over `rect` in the state given, with `text` (and `picture`) inside.
void draw_style(const Rect& rect, const Style& style, std::string_view text, const Picture* picture,
                bool hover, bool active, bool on, bool focus);
enum class Scale { stretch, fit, crop };
void draw_picture(const Rect& rect, const Picture* picture, Scale scale = Scale::stretch);
// `part` in texture coordinates of the picture: origin bottom left, y up.
void draw_picture_part(const Rect& rect, const Picture* picture, const Rect& part);
const Picture* picture(std::string_view path);  // by resource path; null when missing

// ---------------------------------------------------------------- [SECTION] presses

// What a control's rectangle made of this pass's event.
struct Press {
  bool hovered = false;      // the pointer is over it (and no other control holds the pointer)
  bool held = false;         // pressed inside and still held (inside, unless a drag)
  bool clicked = false;      // released inside after a press inside, or Enter on the highlight
  bool dragged = false;      // the held pointer moved in this pass
  bool highlighted = false;  // the keyboard highlight is on it
};
enum PressFlags : unsigned {
  press_default = 0,
  press_shared = 1u << 0,           // events stay unused: a control under it gets the same press
  press_drag = 1u << 1,             // held wherever the pointer goes until released; never clicked
  press_release_on_drag = 1u << 2,  // moving the held pointer ends the press without a click
};
// The one press behaviour of every control: `rect` in the current group's
// coordinates (the part that takes the pointer), `id` the control's.
// Controls pressed with press_drag take no highlight.
Press press_behaviour(const Rect& rect, Id id, unsigned flags = press_default);
// The ring drawn around the highlighted control: plain fills of this colour.
inline constexpr Color kHighlightColor{1, 0.85f, 0.2f, 1};
// The id of the window under the pointer in this pass, -1 for none.
int pointer_window();

// ---------------------------------------------------------------- [SECTION] controls

// The content of labels, boxes and buttons; the tooltip shows while the
// pointer is over the element.
struct Content {
  Content(std::string_view text_ = {}, const Picture* picture_ = nullptr,
          std::string_view tooltip_ = {})
      : text(text_), picture(picture_), tooltip(tooltip_) {}
  std::string_view text;
  const Picture* picture;
  std::string_view tooltip;
};

void label(const Rect& rect, const Content& content, const Style& style);
void label(const Content& content, const Style& style, const Options& options = {});
void box(const Rect& rect, const Content& content, const Style& style);
void box(const Content& content, const Style& style, const Options& options = {});
bool button(const Rect& rect, const Content& content, const Style& style);
bool button(const Content& content, const Style& style, const Options& options = {});
bool toggle(const Rect& rect, bool on, const Content& content, const Style& style);
bool toggle(bool on, const Content& content, const Style& style, const Options& options = {});
// A single-line text field; returns the text after this pass's editing.
// Click to focus (a drag selects); typed characters, Backspace, Left and
// Right, Up and Down for the start and end (Shift selects), Ctrl+A, Ctrl+C,
// Ctrl+X, Ctrl+V; Enter, Escape or a press elsewhere end the editing. While
// focused the host shows the phone's keyboard. The focused look is the
// style's hover state.
std::string text_field(const Rect& rect, std::string_view text, const Style& style);
std::string text_field(std::string_view text, const Style& style, const Options& options = {});
bool wants_text_input(const Context& context);
std::string_view tooltip();  // of the element under the pointer, as of the last pass

// ---------------------------------------------------------------- [SECTION] windows

// A window: drawn above the screen and above the windows under it, its
// content drawn by `content` with the window's id, in window coordinates.
// Returns its rectangle, moved when it was dragged in this pass.
Rect window(int id, const Rect& rect, const std::function<void(int)>& content,
            std::string_view text, const Style& style);
// Inside a window's content: the window moves when dragged by `region`.
void drag_window(const Rect& region);
void bring_to_front(int id);

}  // namespace wf::imgui

#include "wf/imgui/state_storage.h"
