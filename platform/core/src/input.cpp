/*
 * Turns device events into state that can be queried during a frame, and into a list of events in
 * order of arrival. A frame starts with begin_frame, which clears what lasts one frame only; the
 * event calls then record changes, and update_axes moves the key axes toward what is held. Queries
 * by key, button or axis name read the result. Muting acts on the key and axis queries, not on the
 * recording, so held keys stay tracked meanwhile.
 */
#include "wf/core/input.h"

#include <algorithm>
#include <utility>

namespace wf {
namespace {

// Indexed by Key; the order matches the enumeration.
// clang-format off
constexpr std::array<std::string_view, kKeyCount> kKeyNames = {
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "Space", "Enter", "Escape", "Tab", "Backspace",
    "Up", "Down", "Left", "Right",
    "LeftShift", "RightShift", "LeftCtrl", "LeftAlt",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
};
// clang-format on
static_assert(kKeyNames.back() == "F12", "one name per key, in enumeration order");

constexpr float kPointerSensitivity = 0.1f;  // axis units per canvas unit
constexpr float kScrollSensitivity = 0.1f;   // axis units per notch

bool valid_button(int button) {
  return button >= 0 && button < kPointerButtonCount;
}

// Moves `value` toward `target` by at most `step`.
float move_toward(float value, float target, float step) {
  // Stops at the target instead of passing it: 0.9 toward 1 by 0.3 gives 1, not 1.2.
  if (value < target) return std::min(value + step, target);
  return std::max(value - step, target);
}

}  // namespace

std::string_view key_name(Key key) {
  return kKeyNames[static_cast<std::size_t>(key)];
}

// The match is exact, including case, so "space" finds nothing. The position in the table is the
// value of the key.
std::optional<Key> key_from_name(std::string_view name) {
  const auto found = std::find(kKeyNames.begin(), kKeyNames.end(), name);
  if (found == kKeyNames.end()) return std::nullopt;
  return static_cast<Key>(found - kKeyNames.begin());
}

// Key axes move 3 units per second, so they go from 0 to full in a third of a second. Horizontal
// follows component 0 of the stick and Vertical component 1.
const std::vector<AxisSpec>& default_axes() {
  static const std::vector<AxisSpec> axes = {
      {"Horizontal",
       AxisSource::keys,
       {Key::D, Key::Right},
       {Key::A, Key::Left},
       3.0f,
       3.0f,
       true,
       0},
      {"Vertical", AxisSource::keys, {Key::W, Key::Up}, {Key::S, Key::Down}, 3.0f, 3.0f, true, 1},
      {"Mouse X", AxisSource::pointer_x, {}, {}, kPointerSensitivity, 0.0f, false},
      {"Mouse Y", AxisSource::pointer_y, {}, {}, kPointerSensitivity, 0.0f, false},
      {"Mouse ScrollWheel", AxisSource::scroll, {}, {}, kScrollSensitivity, 0.0f, false},
  };
  return axes;
}

const std::vector<ButtonSpec>& default_buttons() {
  static const std::vector<ButtonSpec> buttons = {{"Jump", {Key::Space}}};
  return buttons;
}

Input::Input() : Input(default_axes(), default_buttons()) {}

// axis_values_ takes its size from the member axes_, as the parameter has been moved from; axes_
// must therefore be declared before it.
Input::Input(std::vector<AxisSpec> axes, std::vector<ButtonSpec> buttons)
    : axes_(std::move(axes)), axis_values_(axes_.size(), 0.0f), buttons_(std::move(buttons)) {}

// Call before the frame's events arrive, or they are wiped. Held states, the pointer position and
// the axis values carry over.
void Input::begin_frame() {
  for (KeyState& key : keys_) key.went_down = key.went_up = false;
  for (KeyState& button : pointer_buttons_) button.went_down = button.went_up = false;
  pointer_delta_ = {0.0f, 0.0f};
  scroll_delta_ = 0.0f;
  events_.clear();
  // Closes the gaps left by ended touches and keeps the order: with the first of three ended, the
  // second and third move to slots 0 and 1 and the count becomes 2.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < touch_count_; ++i) {
    if (touches_[i].ended) continue;
    touches_[kept] = touches_[i];
    touches_[kept].delta = {0.0f, 0.0f};
    touches_[kept].began = false;
    ++kept;
  }
  touch_count_ = kept;
}

Touch* Input::find_touch(int finger) {
  for (std::size_t i = 0; i < touch_count_; ++i) {
    // Ended touches are passed over, so a finger lifted and set down again within a frame gets a
    // new entry beside the old one.
    if (touches_[i].finger == finger && !touches_[i].ended) return &touches_[i];
  }
  return nullptr;
}

void Input::touch_down(int finger, glm::vec2 canvas_position) {
  last_device_ = InputDevice::touch;
  if (find_touch(finger) != nullptr) {
    touch_move(finger, canvas_position);
    return;
  }
  // With the table full the finger is ignored; its later moves and its release find no entry and
  // do nothing.
  if (touch_count_ == kMaxTouches) return;
  touches_[touch_count_++] = Touch{finger, canvas_position, {0.0f, 0.0f}, true, false};
}

void Input::touch_move(int finger, glm::vec2 canvas_position) {
  Touch* touch = find_touch(finger);
  if (touch == nullptr) return;
  last_device_ = InputDevice::touch;
  // Moves within a frame add up: from x 10 to 14 to 20 gives a delta of 10.
  touch->delta += canvas_position - touch->position;
  touch->position = canvas_position;
}

void Input::touch_up(int finger) {
  // Only marked, so the touch can still be read this frame; the next begin_frame drops it.
  if (Touch* touch = find_touch(finger)) touch->ended = true;
}

// A press and release within one frame leave held false but set both went_down and went_up, so a
// quick tap isn't lost.
void Input::KeyState::apply(bool down) {
  if (down == held) return;  // auto-repeat, or a release that was never seen pressed
  held = down;
  (down ? went_down : went_up) = true;
}

void Input::key_event(Key key, bool down) {
  KeyState& held = state(key);
  // Auto-repeated downs reach the GUI as events (a held arrow key moves a caret).
  if (down == held.held && !down) return;
  // For a repeated down this changes nothing, so went_down isn't set again although the event is
  // sent.
  held.apply(down);
  InputEvent event;
  event.type = down ? InputEvent::Type::key_down : InputEvent::Type::key_up;
  event.position = pointer_position_;
  event.key = key;
  events_.push_back(event);
}

void Input::pointer_move(glm::vec2 canvas_position) {
  // The first known position sends an event but adds no delta, as there is no earlier position to
  // measure from.
  const bool moved = !pointer_position_known_ || canvas_position != pointer_position_;
  if (pointer_position_known_) pointer_delta_ += canvas_position - pointer_position_;
  pointer_position_ = canvas_position;
  pointer_position_known_ = true;
  if (!moved) return;
  InputEvent event;
  event.type = InputEvent::Type::pointer_move;
  event.position = canvas_position;
  events_.push_back(event);
}

// Relative motion only: the stored position stays and no event is sent.
void Input::pointer_motion(glm::vec2 canvas_delta) {
  pointer_delta_ += canvas_delta;
}

void Input::pointer_button(int button, bool down) {
  if (!valid_button(button)) return;
  KeyState& held = pointer_buttons_[static_cast<std::size_t>(button)];
  // Repeated downs are dropped here, unlike those of keys.
  if (held.held == down) return;
  held.apply(down);
  InputEvent event;
  event.type = down ? InputEvent::Type::pointer_down : InputEvent::Type::pointer_up;
  event.position = pointer_position_;
  event.button = button;
  events_.push_back(event);
}

void Input::scroll(float notches) {
  scroll_delta_ += notches;
  InputEvent event;
  event.type = InputEvent::Type::scroll;
  event.position = pointer_position_;
  event.scroll = notches;
  events_.push_back(event);
}

// Decodes UTF-8 into one character event per code point. Malformed bytes are skipped without
// ending the text.
void Input::text_input(std::string_view utf8) {
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    // The lead byte's high bits give the length: 110 means 2 bytes, 1110 means 3, 11110 means 4.
    // Zero marks a byte that can't start a character.
    const int length = lead < 0x80         ? 1
                       : (lead >> 5) == 6  ? 2
                       : (lead >> 4) == 14 ? 3
                       : (lead >> 3) == 30 ? 4
                                           : 0;
    if (length == 0 || i + static_cast<std::size_t>(length) > utf8.size()) {
      ++i;
      continue;
    }
    // Keeps the payload bits of the lead. For the bytes C3 A9 the mask is 1F, leaving 3; shifted
    // by six and joined with 29 that gives E9, the letter é.
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    bool valid = true;
    for (int k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]);
      valid = valid && (next >> 6) == 2;
      code = (code << 6) | (next & 0x3F);
    }
    // After a bad sequence only the lead is skipped, so C3 41 still yields the A.
    i += valid ? static_cast<std::size_t>(length) : 1;
    // Control characters, such as tab, newline and delete, give no character event.
    if (!valid || code < 0x20 || code == 0x7F) continue;
    InputEvent event;
    event.type = InputEvent::Type::character;
    event.position = pointer_position_;
    event.character = code;
    events_.push_back(event);
  }
}

// Call once per frame, after its events. A negative time step counts as zero, so values never run
// backwards.
void Input::update_axes(float unscaled_dt) {
  const float dt = std::max(unscaled_dt, 0.0f);
  for (std::size_t i = 0; i < axes_.size(); ++i) {
    const AxisSpec& setup = axes_[i];
    if (setup.source != AxisSource::keys) continue;
    float& value = axis_values_[i];
    // The stick sets the value without smoothing. It is stored, so once the stick is centred the
    // value falls back from there at the gravity rate.
    if (const auto from_stick = stick_value(setup)) {
      value = *from_stick;
      continue;
    }
    const float target = key_direction(setup);
    // Also the case when keys of both directions are held, as they cancel out.
    if (target == 0.0f) {
      value = move_toward(value, 0.0f, setup.gravity * dt);
      continue;
    }
    // Snap makes a reversal start from zero: at 0.8 with target -1, sensitivity 3 and a step of
    // 0.1 s, the value becomes -0.3 rather than 0.5.
    if (setup.snap && value * target < 0.0f) value = 0.0f;
    value = std::clamp(move_toward(value, target, setup.sensitivity * dt), -1.0f, 1.0f);
  }
}

bool Input::key(Key key) const {
  return !muted_ && state(key).held;
}
bool Input::key_down(Key key) const {
  return !muted_ && state(key).went_down;
}
bool Input::key_up(Key key) const {
  return !muted_ && state(key).went_up;
}

// The pointer queries don't look at muted_. A button number out of range reads as not held.
bool Input::pointer_held(int button) const {
  return valid_button(button) && pointer_buttons_[static_cast<std::size_t>(button)].held;
}
bool Input::pointer_down(int button) const {
  return valid_button(button) && pointer_buttons_[static_cast<std::size_t>(button)].went_down;
}
bool Input::pointer_up(int button) const {
  return valid_button(button) && pointer_buttons_[static_cast<std::size_t>(button)].went_up;
}

float Input::key_direction(const AxisSpec& setup) const {
  const auto any_held = [this](const std::vector<Key>& keys) {
    return std::any_of(keys.begin(), keys.end(), [this](Key k) { return key(k); });
  };
  return (any_held(setup.positive) ? 1.0f : 0.0f) - (any_held(setup.negative) ? 1.0f : 0.0f);
}

std::optional<std::size_t> Input::find_axis(std::string_view name) const {
  const auto found = std::find_if(axes_.begin(), axes_.end(),
                                  [name](const AxisSpec& setup) { return setup.name == name; });
  if (found == axes_.end()) return std::nullopt;
  return static_cast<std::size_t>(found - axes_.begin());
}

// The member pointer read picks which key query to ask, so button, button_down and button_up share
// this lookup. An unknown name gives false.
bool Input::any_button_key(std::string_view name, bool (Input::*read)(Key) const) const {
  const auto found = std::find_if(buttons_.begin(), buttons_.end(),
                                  [name](const ButtonSpec& setup) { return setup.name == name; });
  if (found == buttons_.end()) return false;
  return std::any_of(found->keys.begin(), found->keys.end(),
                     [this, read](Key k) { return (this->*read)(k); });
}

std::optional<float> Input::stick_value(const AxisSpec& setup) const {
  // The test is on the whole stick: at (0.5, 0) an axis with stick 1 reads 0 and its keys aren't
  // asked. Only a centred stick leaves the axis to the keys.
  if (setup.stick < 0 || setup.stick > 1 || stick_ == glm::vec2(0.0f, 0.0f)) return std::nullopt;
  return std::clamp(stick_[setup.stick], -1.0f, 1.0f);
}

float Input::unsmoothed(const AxisSpec& setup) const {
  switch (setup.source) {
    case AxisSource::keys:
      if (const auto from_stick = stick_value(setup)) return *from_stick;
      return key_direction(setup);
    case AxisSource::pointer_x:
      return pointer_delta_.x * setup.sensitivity;
    case AxisSource::pointer_y:
      return pointer_delta_.y * setup.sensitivity;
    case AxisSource::scroll:
      return scroll_delta_ * setup.sensitivity;
  }
  return 0.0f;
}

float Input::axis(std::string_view name) const {
  if (muted_) return 0.0f;
  // Looked up before the axis itself, so an override also works for a name that no axis has.
  // Muting still comes first.
  if (const auto overridden = overrides_.find(name); overridden != overrides_.end()) {
    return overridden->second;
  }
  const auto index = find_axis(name);
  if (!index) return 0.0f;
  const AxisSpec& setup = axes_[*index];
  return setup.source == AxisSource::keys ? axis_values_[*index] : unsmoothed(setup);
}

// Like axis, but a key axis gives its direction at once, without the smoothing of update_axes.
float Input::axis_raw(std::string_view name) const {
  if (muted_) return 0.0f;
  if (const auto overridden = overrides_.find(name); overridden != overrides_.end()) {
    return overridden->second;
  }
  const auto index = find_axis(name);
  return index ? unsmoothed(axes_[*index]) : 0.0f;
}

// The direction pressed this frame, for stepping once per press. Holding a key gives 0 after its
// first frame, and the stick and overrides play no part.
int Input::axis_pressed(std::string_view name) const {
  const auto index = find_axis(name);
  if (muted_ || !index || axes_[*index].source != AxisSource::keys) return 0;
  const auto any_down = [this](const std::vector<Key>& keys) {
    return std::any_of(keys.begin(), keys.end(), [this](Key k) { return key_down(k); });
  };
  const AxisSpec& setup = axes_[*index];
  return (any_down(setup.positive) ? 1 : 0) - (any_down(setup.negative) ? 1 : 0);
}

bool Input::button(std::string_view name) const {
  return any_button_key(name, &Input::key);
}

bool Input::button_down(std::string_view name) const {
  return any_button_key(name, &Input::key_down);
}

bool Input::button_up(std::string_view name) const {
  return any_button_key(name, &Input::key_up);
}

// Stays in force across frames until it is cleared; the value is returned as given, without a
// clamp.
void Input::set_axis_override(std::string_view name, float value) {
  overrides_.insert_or_assign(std::string(name), value);
}

void Input::clear_axis_override(std::string_view name) {
  if (const auto found = overrides_.find(name); found != overrides_.end()) overrides_.erase(found);
}

}  // namespace wf
