#pragma once
// Input state for one frame: keys, pointer, scroll wheel, named axes and
// buttons.
//
// The host feeds raw events once per frame (begin_frame, the events, then
// update_axes); components only read. Nothing here touches a clock or the
// operating system, so a replayed event sequence gives the same readings.
//
// Canvas coordinates have their origin at the bottom left with y growing
// upwards, as the canvas lays out; the window host converts window pixels.

#include <array>
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "wf/core/math.h"

namespace wf {

// clang-format off
enum class Key {
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
  Space, Enter, Escape, Tab, Backspace,
  Up, Down, Left, Right,
  LeftShift, RightShift, LeftCtrl, LeftAlt,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
};
// clang-format on

inline constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::F12) + 1;

// Names are exact and case-sensitive: "W", "7", "Space", "LeftShift", "Up", "F5".
std::string_view key_name(Key key);
std::optional<Key> key_from_name(std::string_view name);

// Pointer buttons are numbered from 0 (primary); higher numbers are ignored.
inline constexpr int kPointerButtonCount = 5;

// Fingers on a touch screen, by the host's finger number; at most this many
// at once (later fingers are ignored until one lifts).
inline constexpr std::size_t kMaxTouches = 10;

struct Touch {
  int finger = 0;
  vec2 position{0.0f, 0.0f};  // canvas units, as the pointer
  vec2 delta{0.0f, 0.0f};     // movement this frame
  bool began = false;         // put down this frame
  bool ended = false;         // lifted this frame; gone next frame
};

// What the player last played with. The hosts note the keyboard, the mouse
// and controllers as their events come; a finger put down or moved notes
// the touch screen by itself.
enum class InputDevice { keyboard_mouse, controller, touch };

// Where an axis takes its value from.
enum class AxisSource {
  keys,       // ramps toward the held keys' direction
  pointer_x,  // horizontal pointer movement this frame
  pointer_y,  // vertical pointer movement this frame, up positive
  scroll,     // scroll wheel notches this frame
};

struct AxisSpec {
  std::string name;
  AxisSource source = AxisSource::keys;
  std::vector<Key> positive;
  std::vector<Key> negative;
  // Key axes: units per second toward the target. Pointer and scroll axes:
  // the factor applied to the movement (per canvas unit or per notch).
  float sensitivity = 3.0f;
  // Key axes only: units per second back toward 0 while no direction is held.
  float gravity = 3.0f;
  // Key axes only: jump to 0 first when the held direction opposes the value.
  bool snap = true;
  // Key axes only: the on-screen stick's component (0 x, 1 y) that this
  // axis reads instead of its keys while the stick is off centre; -1 none.
  int stick = -1;
};

struct ButtonSpec {
  std::string name;
  std::vector<Key> keys;
};

// "Horizontal", "Vertical", "Mouse X", "Mouse Y", "Mouse ScrollWheel".
const std::vector<AxisSpec>& default_axes();
// "Jump".
const std::vector<ButtonSpec>& default_buttons();

// One of the frame's input events, in the order the host fed them; the
// immediate-mode GUI runs one pass per event. Positions are canvas units.
struct InputEvent {
  enum class Type { pointer_down, pointer_up, pointer_move, scroll, key_down, key_up, character };
  Type type = Type::pointer_move;
  vec2 position{0.0f, 0.0f};  // the pointer's position when the event came
  int button = 0;             // pointer events
  float scroll = 0.0f;        // notches, up positive
  Key key = Key::A;           // key events
  char32_t character = 0;     // typed text, one code point per event
};

class Input {
 public:
  Input();
  Input(std::vector<AxisSpec> axes, std::vector<ButtonSpec> buttons);

  // --- host side, in this order each frame ---

  // Forgets the previous frame's went-down/went-up flags and movement.
  void begin_frame();
  // Repeated downs of a held key and ups of a released key are ignored.
  void key_event(Key key, bool down);
  // Absolute pointer position; the movement since the last position adds to
  // this frame's delta. The first position ever reported moves nothing.
  void pointer_move(vec2 canvas_position);
  // Relative movement while the pointer is locked: adds to this frame's
  // delta and leaves the position where it is.
  void pointer_motion(vec2 canvas_delta);
  void pointer_button(int button, bool down);
  void scroll(float notches);
  // Typed text (UTF-8, as the platform's text input composes it): one
  // character event per code point. Malformed bytes are skipped.
  void text_input(std::string_view utf8);
  // The size of the screen in canvas units: 720 on its shorter side, the
  // other side following the screen's shape. Set by the host.
  void set_screen_size(vec2 canvas_size) { screen_size_ = canvas_size; }
  // A finger put down, moved or lifted. A move or lift of an unknown finger
  // is ignored; a finger put down again moves.
  void touch_down(int finger, vec2 canvas_position);
  void touch_move(int finger, vec2 canvas_position);
  void touch_up(int finger);
  // The on-screen stick (see AxisSpec::stick), each component in [-1, 1].
  void set_stick(vec2 value) { stick_ = value; }
  // The device the player used last; on-screen touch controls show only
  // while it is the touch screen.
  void note_device(InputDevice device) { last_device_ = device; }
  // Ramps the key axes by the frame's unscaled time step.
  void update_axes(float unscaled_dt);

  // --- reads ---

  bool key(Key key) const;
  bool key_down(Key key) const;
  bool key_up(Key key) const;

  vec2 pointer_position() const { return pointer_position_; }
  vec2 pointer_delta() const { return pointer_delta_; }
  bool pointer_held(int button) const;
  bool pointer_down(int button) const;
  bool pointer_up(int button) const;
  float scroll_delta() const { return scroll_delta_; }
  // This frame's events, oldest first. Transient: valid until begin_frame.
  const std::vector<InputEvent>& events() const { return events_; }
  vec2 screen_size() const { return screen_size_; }
  // The fingers down this frame, and those lifted this frame, in the order
  // they were put down.
  std::span<const Touch> touches() const { return {touches_.data(), touch_count_}; }
  vec2 stick() const { return stick_; }
  InputDevice last_device() const { return last_device_; }

  // Smoothed value; an override replaces it. Unknown names read 0.
  float axis(std::string_view name) const;
  // Key axes: -1, 0 or 1 from the keys held, without ramping. Other axes and
  // overrides read as in axis().
  float axis_raw(std::string_view name) const;
  // Key axes: +1 or -1 when a key of that direction went down this frame
  // (a tap pressed and let go within the frame counts), 0 otherwise and for
  // other axes. Both directions at once read 0.
  int axis_pressed(std::string_view name) const;

  // Unknown names read false.
  bool button(std::string_view name) const;
  bool button_down(std::string_view name) const;
  bool button_up(std::string_view name) const;

  // Scripted input: the axis reads `value` (under any name) until cleared.
  void set_axis_override(std::string_view name, float value);
  void clear_axis_override(std::string_view name);

  // While muted, the keys, buttons and axes read as untouched (the host
  // still feeds them, so a key held through the mute reads as held after it
  // but never as just pressed); the pointer is not muted.
  void set_muted(bool muted) { muted_ = muted; }
  bool muted() const { return muted_; }

  // Requests that the host applies to the window.
  void set_pointer_locked(bool locked) { pointer_locked_ = locked; }
  bool pointer_locked() const { return pointer_locked_; }
  void set_pointer_visible(bool visible) { pointer_visible_ = visible; }
  bool pointer_visible() const { return pointer_visible_; }

 private:
  struct KeyState {
    bool held = false;
    bool went_down = false;
    bool went_up = false;
    void apply(bool down);
  };

  const KeyState& state(Key key) const { return keys_[static_cast<std::size_t>(key)]; }
  KeyState& state(Key key) { return keys_[static_cast<std::size_t>(key)]; }
  // -1, 0 or 1: the direction asked for by the held keys of a key axis.
  float key_direction(const AxisSpec& setup) const;
  // Index into axes_, or nullopt for an unknown name.
  std::optional<std::size_t> find_axis(std::string_view name) const;
  // Applies `read` to the keys of the named button; false for an unknown name.
  bool any_button_key(std::string_view name, bool (Input::*read)(Key) const) const;
  float unsmoothed(const AxisSpec& setup) const;
  // The stick's component for `setup`, or nullopt when it reads its keys.
  std::optional<float> stick_value(const AxisSpec& setup) const;
  Touch* find_touch(int finger);

  std::vector<AxisSpec> axes_;
  std::vector<float> axis_values_;  // parallel to axes_; used by key axes
  std::vector<ButtonSpec> buttons_;
  std::map<std::string, float, std::less<>> overrides_;

  std::array<KeyState, kKeyCount> keys_{};
  std::array<KeyState, kPointerButtonCount> pointer_buttons_{};
  bool pointer_position_known_ = false;
  vec2 pointer_position_{0.0f, 0.0f};
  vec2 pointer_delta_{0.0f, 0.0f};
  float scroll_delta_ = 0.0f;
  std::vector<InputEvent> events_;
  vec2 screen_size_{1280.0f, 720.0f};
  std::array<Touch, kMaxTouches> touches_{};
  std::size_t touch_count_ = 0;
  vec2 stick_{0.0f, 0.0f};
  InputDevice last_device_ = InputDevice::keyboard_mouse;
  bool muted_ = false;
  bool pointer_locked_ = false;
  bool pointer_visible_ = true;
};

}  // namespace wf
