// [SECTION] passes, events, ids and per-id state.
#include "context.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "wf/core/input.h"
#include "wf/core/log.h"
#include "wf/ui/canvas.h"

namespace wf::imgui {

namespace {

constexpr float kFar = -1e9f;

// The GUI's screen: the pointer's canvas units, origin at the top left and
// y down.
vec2 to_gui(vec2 canvas, vec2 screen) {
  // Flipping y is its own inverse: on a screen 720 high, 700 becomes 20 and 20 becomes 700.
  // run_passes relies on this to turn GUI units back.
  return {canvas.x, screen.y - canvas.y};
}

Event event_for(const InputEvent& input, Context& c) {
  Event e;
  const vec2 at = to_gui(input.position, c.screen);
  e.pointer = at;
  switch (input.type) {
    case InputEvent::Type::pointer_down:
      e.type = EventType::pointer_down;
      e.button = input.button;
      break;
    case InputEvent::Type::pointer_up:
      e.type = EventType::pointer_up;
      e.button = input.button;
      break;
    case InputEvent::Type::pointer_move:
      // A move is a drag while the primary button is held. The first known position has nothing to
      // be measured from, so its delta is zero.
      e.type = c.held ? EventType::pointer_drag : EventType::pointer_move;
      e.delta = c.pointer_known ? at - c.last_pointer : vec2(0, 0);
      break;
    case InputEvent::Type::scroll:
      e.type = EventType::scroll;
      e.delta = {0, input.scroll};
      break;
    case InputEvent::Type::key_down:
    case InputEvent::Type::key_up:
      e.type = input.type == InputEvent::Type::key_down ? EventType::key_down : EventType::key_up;
      e.key = static_cast<int>(input.key);
      break;
    case InputEvent::Type::character:
      e.type = EventType::character;
      e.character = input.character;
      break;
  }
  return e;
}

void track_modifiers(Context& c, const InputEvent& input) {
  if (input.type != InputEvent::Type::key_down && input.type != InputEvent::Type::key_up) return;
  const bool down = input.type == InputEvent::Type::key_down;
  if (input.key == Key::LeftShift || input.key == Key::RightShift) c.shift = down;
  if (input.key == Key::LeftCtrl) c.control = down;
}

// The keyboard highlight moves to the nearest control lying that way,
// preferring those in line with it; it stays put when none does.
void move_highlight(Context& c, vec2 way) {
  const NavTarget* from = nullptr;
  for (const NavTarget& t : c.last_nav_targets) {
    if (t.id == c.nav) from = &t;
  }
  if (from == nullptr) return;
  const vec2 start = from->rect.center();
  const NavTarget* best = nullptr;
  float best_score = 0;
  for (const NavTarget& t : c.last_nav_targets) {
    if (t.id == c.nav) continue;
    const vec2 offset = t.rect.center() - start;
    const float along = glm::dot(offset, way);
    if (along < 1) continue;
    // Sideways distance counts double, so the control straight ahead wins
    // over a nearer one off to the side.
    const float across = std::abs(offset.x * way.y - offset.y * way.x);
    const float score = along + 2 * across;
    if (best == nullptr || score < best_score) {
      best = &t;
      best_score = score;
    }
  }
  if (best != nullptr) c.nav = best->id;
}

// Arrow keys nobody used (a text field being edited uses them) move the highlight.
void steer_highlight(Context& c, const InputEvent& raw) {
  if (raw.type != InputEvent::Type::key_down || c.event.type == EventType::used || editing_text(c))
    return;
  switch (raw.key) {
    case Key::Up:
      move_highlight(c, {0, -1});
      break;
    case Key::Down:
      move_highlight(c, {0, 1});
      break;
    case Key::Left:
      move_highlight(c, {-1, 0});
      break;
    case Key::Right:
      move_highlight(c, {1, 0});
      break;
    default:
      break;
  }
}

// The highlight stays on its control while that control is still drawn,
// else it goes to the top-left one (the top row first, within a unit).
void keep_highlight(Context& c) {
  const NavTarget* best = nullptr;
  for (const NavTarget& t : c.last_nav_targets) {
    if (t.id == c.nav) return;
    const bool higher = best == nullptr || t.rect.center().y < best->rect.center().y - 1;
    const bool same_row_lefter = best != nullptr &&
                                 std::abs(t.rect.center().y - best->rect.center().y) <= 1 &&
                                 t.rect.center().x < best->rect.center().x;
    if (higher || same_row_lefter) best = &t;
  }
  c.nav = best != nullptr ? best->id : 0;
}

void draw_pending_ring_on_screen(Context& c) {
  if (c.ring.pending && c.ring.window < 0) draw_highlight_ring();
}

void run_pass(Context& c, const Event& event, FunctionRef<void()> draw) {
  c.event = event;
  c.event.shift = c.shift;
  c.event.control = c.control;
  c.pointer = event.pointer;
  c.pointer_window = c.window_under(c.pointer);
  if (event.type == EventType::layout) ++c.layout_passes;
  c.hints.reset();
  c.id_stack.clear();
  c.origin = {0, 0};
  c.clip = {0, 0, c.screen.x, c.screen.y};
  c.origins.clear();
  c.clips.clear();
  c.groups.clear();
  c.scroll_views.clear();
  c.current_window = -1;
  c.tint = {1, 1, 1, 1};
  c.pass_tooltip.clear();
  c.ring.pending = false;
  c.front_request = -1;
  c.cursor = 0;
  c.last = {0, 0, 1, 1};
  if (c.is_layout()) begin_layout_pass();
  begin_root({0, 0, c.screen.x, c.screen.y}, empty_style());
  draw();
  draw_pending_ring_on_screen(c);
  end_root();
  if (c.is_layout()) end_layout_pass();
  c.tooltip = c.pass_tooltip;
  if (c.front_request >= 0) bring_to_front(c.front_request);
}

}  // namespace

Context* g_current_context = nullptr;

namespace {
// One to eight bytes as one word, read straight into a register: each byte
// lands somewhere in it (the two halves of five to seven bytes overlap), and
// the length is hashed beside it.
std::uint64_t word_at(const char* p, std::size_t n) {
  if (n == 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, p, 8);
    return word;
  }
  if (n >= 4) {
    std::uint32_t low = 0, high = 0;
    std::memcpy(&low, p, 4);
    std::memcpy(&high, p + n - 4, 4);
    return low | (static_cast<std::uint64_t>(high) << 32);
  }
  return static_cast<std::uint64_t>(static_cast<unsigned char>(p[0])) |
         static_cast<std::uint64_t>(static_cast<unsigned char>(p[n / 2])) << 8 |
         static_cast<std::uint64_t>(static_cast<unsigned char>(p[n - 1])) << 16;
}
}  // namespace

// Eight bytes at a time: captions are short, and this runs for every one
// of them in every layout pass.
std::uint64_t hash_text(std::string_view text) {
  std::uint64_t h = 0x9E3779B97F4A7C15ull ^ text.size();
  const char* p = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    const std::size_t take = std::min<std::size_t>(left, 8);
    h = (h ^ word_at(p, take)) * 0xFF51AFD7ED558CCDull;
    h ^= h >> 32;
    p += take;
    left -= take;
  }
  return h;
}

// Returns how often the key came up before in this generation: 0, then 1, then 2. Collisions probe
// the next slot; the mask needs a power-of-two table size.
int HintCounter::next(std::uint64_t key) {
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = key & mask, probes = 0; probes < slots_.size();
       i = (i + 1) & mask, ++probes) {
    Slot& slot = slots_[i];
    // A slot of another generation counts as empty. The count starts at 1 because this call hands
    // out 0.
    if (slot.generation != generation_) {
      slot = {key, generation_, 1};
      return 0;
    }
    if (slot.key == key) return slot.count++;
  }
  return 0;  // full: ids may repeat, which only merges their states
}

// Open addressing: the key's slot, or the empty one where it would go.
std::size_t MeasureCache::slot_of(std::uint64_t key) const {
  const std::size_t mask = slots_.size() - 1;
  std::size_t i = key & mask;
  while (slots_[i].used && slots_[i].key != key) i = (i + 1) & mask;
  return i;
}

bool MeasureCache::find(std::uint64_t key, vec2& size) const {
  const Slot& slot = slots_[slot_of(key)];
  if (!slot.used) return false;
  size = slot.size;
  return true;
}

void MeasureCache::put(std::uint64_t key, vec2 size) {
  if (2 * (used_ + 1) > slots_.size()) {
    std::vector<Slot> old(slots_.size() * 2);
    old.swap(slots_);
    for (const Slot& slot : old) {
      if (slot.used) slots_[slot_of(slot.key)] = slot;
    }
  }
  Slot& slot = slots_[slot_of(key)];
  if (!slot.used) ++used_;
  slot = {key, size, true};
}

Hold* Context::hold_of(Id id) {
  for (Hold& h : holds) {
    if (h.id == id) return &h;
  }
  return nullptr;
}

void Context::end_hold(Id id) {
  std::erase_if(holds, [id](const Hold& h) { return h.id == id; });
  if (hot == id) hot = 0;
}

// The topmost window under the point; a window whose control holds the
// pointer for itself (a window being dragged) keeps it.
int Context::window_under(vec2 point) const {
  for (const Hold& h : holds) {
    if (h.exclusive && h.id == hot && h.window >= 0) return h.window;
  }
  for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
    if (it->seen_frame + 1 >= frame && it->rect.contains(point)) return it->id;
  }
  return -1;
}

WindowState* Context::window_by_id(int id) {
  for (WindowState& w : windows) {
    if (w.id == id) return &w;
  }
  return nullptr;
}

// Windows collect their commands separately, so end_frame can stack them by window order rather
// than call order.
std::vector<DrawCommand>& Context::layer() {
  return current_window >= 0 ? windows[static_cast<std::size_t>(current_window)].commands
                             : screen_commands;
}

// Both sides are ids, with -1 for the screen level. Screen-level drawing therefore gets the
// pointer only where no window is under it, and a window only when it is the topmost there.
bool Context::pointer_blocked() const {
  const int drawing =
      current_window >= 0 ? windows[static_cast<std::size_t>(current_window)].id : -1;
  return drawing != pointer_window;
}

vec2 Context::local_pointer() const {
  if (pointer_blocked()) return {kFar, kFar};
  return pointer - origin;
}

void ContextDeleter::operator()(Context* context) const {
  delete context;
}

ContextPtr make_context(Host host) {
  ContextPtr context(new Context());
  context->host = std::move(host);
  return context;
}

Host& host_of(Context& context) {
  return context.host;
}

const DrawData& draw_data(const Context& context) {
  return context.draw;
}

std::string_view last_tooltip(const Context& context) {
  return context.tooltip;
}

std::optional<Rect> highlight(const Context& context) {
  return context.highlight;
}

void run_passes(Context& context, const Input& input, double game_time, FunctionRef<void()> draw,
                const std::function<bool(vec2)>& taken_above) {
  Context* const outer = g_current_context;
  g_current_context = &context;
  Context& c = context;
  if (!c.frame_open) {
    c.frame_open = true;
    ++c.frame;
    c.draw.clear();
    c.screen_commands.clear();
    for (WindowState& w : c.windows) w.commands.clear();
    c.frame_start = {c.held, c.shift, c.control, c.pointer_known, c.last_pointer};
  } else {
    c.held = c.frame_start.held;
    c.shift = c.frame_start.shift;
    c.control = c.frame_start.control;
    c.pointer_known = c.frame_start.pointer_known;
    c.last_pointer = c.frame_start.last_pointer;
  }
  c.time = game_time;
  c.screen = input.screen_size();
  c.draw.screen = c.screen;
  c.went_down = input.pointer_down(0);
  c.went_up = input.pointer_up(0);

  // Where the pointer rests, unless what is drawn over the GUI has it there.
  const auto resting_pointer = [&] {
    const bool seen =
        c.pointer_known &&
        !(taken_above && taken_above(to_gui(c.last_pointer, c.screen)));  // y flipped back
    return seen ? c.last_pointer : vec2(kFar, kFar);
  };
  Event layout;
  layout.type = EventType::layout;
  layout.pointer = resting_pointer();
  run_pass(c, layout, draw);
  const std::vector<InputEvent>& events = input.events();
  for (std::size_t i = 0; i < events.size(); ++i) {
    const InputEvent& raw = events[i];
    track_modifiers(c, raw);
    // A run of movements is one pass at the last position, its delta the
    // whole movement: a fast pointer sends many per frame.
    const bool moved_again = i + 1 < events.size() && raw.type == InputEvent::Type::pointer_move &&
                             events[i + 1].type == InputEvent::Type::pointer_move;
    if (moved_again) continue;
    const bool pointer = raw.type == InputEvent::Type::pointer_move ||
                         raw.type == InputEvent::Type::pointer_down ||
                         raw.type == InputEvent::Type::pointer_up;
    if (raw.type == InputEvent::Type::pointer_move && !c.held) {
      // Nothing is held, so a move changes only what is under the pointer,
      // and the repaint pass sees where it rests: no pass of its own.
      c.last_pointer = to_gui(raw.position, c.screen);
      c.pointer_known = true;
      continue;
    }
    Event event = event_for(raw, c);
    // Over an advert, say: no window or control of the GUI hears it.
    const bool placed = pointer || raw.type == InputEvent::Type::scroll;
    if (placed && taken_above && taken_above(raw.position)) {
      event.pointer = vec2(kFar, kFar);
      event.delta = vec2(0, 0);
    }
    run_pass(c, event, draw);
    steer_highlight(c, raw);
    if (raw.type == InputEvent::Type::pointer_down && raw.button == 0) c.held = true;
    if (raw.type == InputEvent::Type::pointer_up && raw.button == 0) {
      c.held = false;
      // The release ends every press, also of controls that no longer saw it.
      for (const Hold& h : c.holds) {
        if (h.id == c.hot) c.hot = 0;
      }
      c.holds.clear();
    }
    if (pointer) {
      c.last_pointer = to_gui(raw.position, c.screen);
      c.pointer_known = true;
    }
  }
  Event repaint;
  repaint.type = EventType::repaint;
  repaint.pointer = resting_pointer();
  run_pass(c, repaint, draw);
  g_current_context = outer;
}

void end_frame(Context& c) {
  if (!c.frame_open) {
    // No GUI ran this frame: nothing of the last one stays drawn.
    ++c.frame;
    c.draw.clear();
    c.screen_commands.clear();
  }
  c.frame_open = false;
  if (c.windows.empty() && c.draw.commands.empty()) {
    c.draw.commands.swap(c.screen_commands);  // both keep their room: no copy and no allocation
  } else {
    c.draw.commands.insert(c.draw.commands.end(), c.screen_commands.begin(),
                           c.screen_commands.end());
  }
  for (const WindowState& w : c.windows) {
    if (w.seen_frame == c.frame) {
      c.draw.commands.insert(c.draw.commands.end(), w.commands.begin(), w.commands.end());
    }
  }
  std::erase_if(c.windows, [&](const WindowState& w) { return w.seen_frame < c.frame; });
  std::erase_if(c.states, [&](const auto& entry) { return entry.second.seen_frame < c.frame; });
  std::erase_if(c.holds, [&](const Hold& h) {
    if (h.seen_frame >= c.frame) return false;
    if (c.hot == h.id) c.hot = 0;
    return true;
  });
  if (c.keyboard != 0 && c.keyboard_seen != c.frame) {
    // The focused control was not drawn this frame.
    c.keyboard = 0;
    c.keyboard_is_text = false;
  }
  c.highlight.reset();
  for (const NavTarget& t : c.nav_targets) {
    if (t.id == c.nav) c.highlight = t.rect;
  }
  std::swap(c.nav_targets, c.last_nav_targets);
  c.nav_targets.clear();
  keep_highlight(c);
}

const Event& current_event() {
  Context& c = ctx();
  // Worked out from the pass's own pointer each time, so repeated calls do not subtract the origin
  // twice and the result follows the current group or window.
  c.event.pointer = c.local_pointer();
  return c.event;
}

void use_event() {
  ctx().event.type = EventType::used;
}

// The rectangle does not take part: a control keeps its id when its window moves.
Id control_id(int hint, Focus focus, const Rect& /*rect*/) {
  Context& c = ctx();
  const std::uint64_t seed = c.id_stack.empty() ? 0x51ED270Bull : c.id_stack.back();
  std::uint64_t key = (seed ^ ((static_cast<std::uint64_t>(static_cast<std::uint32_t>(hint)) << 1) |
                               static_cast<std::uint64_t>(focus))) *
                      0xFF51AFD7ED558CCDull;
  key ^= key >> 29;
  const int count = c.hints.next(key);
  // The count spreads over the key's high bits; the low ones index the hint table.
  const std::uint64_t h = (key ^ (static_cast<std::uint64_t>(count) * 0x9E3779B97F4A7C15ull));
  const auto id = static_cast<Id>(h ^ (h >> 32));
  return id == 0 ? 1 : id;
}

Id hot_control() {
  return ctx().hot;
}
void set_hot_control(Id id) {
  ctx().hot = id;
}
Id keyboard_control() {
  return ctx().keyboard;
}
void set_keyboard_control(Id id) {
  Context& c = ctx();
  c.keyboard = id;
  // Cleared on every call, so code that sets this flag must do it afterwards.
  c.keyboard_is_text = false;
}

void push_id(std::string_view name) {
  Context& c = ctx();
  const std::uint64_t seed = c.id_stack.empty() ? 0x51ED270Bull : c.id_stack.back();
  c.id_stack.push_back(static_cast<Id>(mix(seed, hash_text(name))));
}

void push_id(int number) {
  Context& c = ctx();
  const std::uint64_t seed = c.id_stack.empty() ? 0x51ED270Bull : c.id_stack.back();
  c.id_stack.push_back(static_cast<Id>(mix(seed, static_cast<std::uint64_t>(number) + 7)));
}

void pop_id() {
  Context& c = ctx();
  if (!c.id_stack.empty()) c.id_stack.pop_back();
}

bool pointer_went_down() {
  return ctx().went_down;
}
bool pointer_went_up() {
  return ctx().went_up;
}
double time() {
  return ctx().time;
}
vec2 screen_size() {
  return ctx().screen;
}
float thumb_size() {
  return ui::kThumbDp * ctx().units_per_dp;
}

Rect safe_area() {
  const Context& c = ctx();
  return c.safe.value_or(Rect{0, 0, c.screen.x, c.screen.y});
}
bool repainting() {
  return ctx().is_repaint();
}
bool laying_out() {
  return ctx().is_layout();
}

namespace detail {

StateSlot* find_state(Id id, std::type_index type) {
  Context& c = ctx();
  // The type is part of the key, so one id can hold states of several types, and the cast in
  // state<T> gets a slot made for T.
  const auto found = c.states.find(mix(id, type.hash_code()));
  if (found == c.states.end()) return nullptr;
  found->second.seen_frame = c.frame;
  return found->second.slot.get();
}

StateSlot* put_state(Id id, std::type_index type, std::unique_ptr<StateSlot> slot) {
  Context& c = ctx();
  StoredState& stored = c.states[mix(id, type.hash_code())];
  stored.slot = std::move(slot);
  stored.seen_frame = c.frame;
  // The slot is a separate heap object, so the pointer outlasts growth of the table, until
  // end_frame drops the state.
  return stored.slot.get();
}

}  // namespace detail

}  // namespace wf::imgui
