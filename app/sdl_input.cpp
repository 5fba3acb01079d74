/*
 * Translates SDL events, one at a time through handle(), into calls on the engine's Input. Free
 * functions map scancodes, controller buttons and stick positions to keys, so a controller and a
 * keyboard end up as the same key events, while mouse and finger positions go through to_canvas()
 * with the latest window size. What must outlast one event stays in the object: the keys the stick
 * holds, the last mouse place, and the pointer-gone and quit flags for the host to read.
 */
#include "sdl_input.h"

#include "wf/ui/canvas_view.h"

namespace wf::host {

// The range cases need Key's letters, Digit1 to Digit9 and F1 to F12 to be consecutive and in
// SDL's order: C is 2 past A in both. A scancode without a key gives nullopt, and handle() then
// ignores the event.
std::optional<Key> key_for(SDL_Scancode scancode) {
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
    return static_cast<Key>(static_cast<int>(Key::A) + (scancode - SDL_SCANCODE_A));
  }
  // SDL numbers the digit row 1 to 9, then 0.
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) {
    return static_cast<Key>(static_cast<int>(Key::Digit1) + (scancode - SDL_SCANCODE_1));
  }
  if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12) {
    return static_cast<Key>(static_cast<int>(Key::F1) + (scancode - SDL_SCANCODE_F1));
  }
  switch (scancode) {
    case SDL_SCANCODE_0:
      return Key::Digit0;
    case SDL_SCANCODE_SPACE:
      return Key::Space;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
      return Key::Enter;
    case SDL_SCANCODE_ESCAPE:
      return Key::Escape;
    case SDL_SCANCODE_TAB:
      return Key::Tab;
    case SDL_SCANCODE_BACKSPACE:
      return Key::Backspace;
    case SDL_SCANCODE_UP:
      return Key::Up;
    case SDL_SCANCODE_DOWN:
      return Key::Down;
    case SDL_SCANCODE_LEFT:
      return Key::Left;
    case SDL_SCANCODE_RIGHT:
      return Key::Right;
    case SDL_SCANCODE_LSHIFT:
      return Key::LeftShift;
    case SDL_SCANCODE_RSHIFT:
      return Key::RightShift;
    case SDL_SCANCODE_LCTRL:
      return Key::LeftCtrl;
    case SDL_SCANCODE_LALT:
      return Key::LeftAlt;
    default:
      return std::nullopt;
  }
}

// Keeps no state, so when one departure brings both a focus loss and a background event, each
// returns true and follow_app_life() calls enter_background() twice.
std::optional<bool> background_change(const SDL_Event& event) {
  switch (event.type) {
    case SDL_APP_WILLENTERBACKGROUND:
      return true;
    case SDL_APP_DIDENTERFOREGROUND:
      return false;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) return true;
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) return false;
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

void follow_app_life(const SDL_Event& event, Engine& engine) {
  if (const auto away = background_change(event)) {
    if (*away) {
      engine.enter_background();
    } else {
      engine.enter_foreground();
    }
  }
}

std::vector<Key> keys_for(SDL_GameControllerButton button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return {Key::Up};
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return {Key::Down};
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return {Key::Left};
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return {Key::Right};
    case SDL_CONTROLLER_BUTTON_A:
      return {Key::Enter, Key::Space};
    case SDL_CONTROLLER_BUTTON_B:
    case SDL_CONTROLLER_BUTTON_START:
      return {Key::Escape};
    case SDL_CONTROLLER_BUTTON_X:
      return {Key::J};
    case SDL_CONTROLLER_BUTTON_Y:
      return {Key::K};
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return {Key::I};
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return {Key::L};
    default:
      return {};
  }
}

std::optional<Key> stick_key(SDL_GameControllerAxis axis, float value, bool held_before) {
  // At 0.4 a free stick presses nothing, but one already holding a key keeps it, so jitter around
  // half way does not make the key flicker. The lower threshold applies to both directions: a
  // swing from right straight to -0.4 gives Left.
  const float threshold = held_before ? 1.0f / 3.0f : 0.5f;
  if (axis == SDL_CONTROLLER_AXIS_LEFTX) {
    if (value > threshold) return Key::Right;
    if (value < -threshold) return Key::Left;
  } else if (axis == SDL_CONTROLLER_AXIS_LEFTY) {
    // SDL's stick y grows downwards.
    if (value > threshold) return Key::Down;
    if (value < -threshold) return Key::Up;
  }
  return std::nullopt;
}

SdlInput::SdlInput() : controllers_started_(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {}

SdlInput::~SdlInput() {
  // Controllers are closed while their subsystem is still up, and the subsystem is quit only if
  // the constructor's start succeeded, which keeps SDL's count of starts and quits balanced.
  for (SDL_GameController* controller : controllers_) SDL_GameControllerClose(controller);
  if (controllers_started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

InputDevice starting_device(std::string_view platform, bool touch_screen) {
  return touch_screen || platform == "Android" || platform == "iOS" ? InputDevice::touch
                                                                    : InputDevice::keyboard_mouse;
}

void SdlInput::controller_added(int device_index) {
  // In an added-device event SDL gives a device index, which is what both calls here take, not an
  // instance id. Plain joysticks without a controller mapping are passed over.
  if (!SDL_IsGameController(device_index)) return;
  if (SDL_GameController* controller = SDL_GameControllerOpen(device_index)) {
    controllers_.push_back(controller);
  }
}

void SdlInput::stick_moved(const SDL_ControllerAxisEvent& motion, Input& input) {
  const auto axis = static_cast<SDL_GameControllerAxis>(motion.axis);
  // Axes other than the left stick's, such as the triggers, have no slot and are dropped. The slot
  // holds the key this axis has down, so only changes reach the input.
  std::optional<Key>* slot = axis == SDL_CONTROLLER_AXIS_LEFTX   ? &stick_.x
                             : axis == SDL_CONTROLLER_AXIS_LEFTY ? &stick_.y
                                                                 : nullptr;
  if (slot == nullptr) return;
  const std::optional<Key> now =
      stick_key(axis, static_cast<float>(motion.value) / 32767.0f, slot->has_value());
  if (now == *slot) return;
  // The old key goes up before the new one goes down, so a flick from right to left never holds
  // both arrows.
  if (*slot) input.key_event(**slot, false);
  if (now) input.key_event(*now, true);
  // Only a press marks the controller as the device in use; a stick falling back to rest does not.
  if (now) input.note_device(InputDevice::controller);
  *slot = now;
}

glm::vec2 SdlInput::to_canvas(glm::vec2 window_position, glm::vec2 window) {
  // Flips y to grow upwards before fitting to the canvas: in a window 720 high, a y of 700 becomes
  // 20.
  const glm::vec2 screen{window_position.x, window.y - window_position.y};
  return ui::fit_canvas(ui::kPointerReference, window).to_canvas(screen);
}

void SdlInput::release_everything(Input& input) {
  // Run on focus loss, since the matching key-up and button-up events may then never arrive and
  // the keys would stay held.
  for (std::size_t k = 0; k < kKeyCount; ++k) {
    if (input.key(static_cast<Key>(k))) input.key_event(static_cast<Key>(k), false);
  }
  for (int button = 0; button < kPointerButtonCount; ++button) {
    if (input.pointer_held(button)) input.pointer_button(button, false);
  }
  for (const Touch& touch : input.touches()) input.touch_up(touch.finger);
}

void SdlInput::handle(const SDL_Event& event, Input& input) {
  const glm::vec2 window = window_;
  switch (event.type) {
    case SDL_QUIT:
      quit_requested_ = true;
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (const auto key = key_for(event.key.keysym.scancode)) {
        input.key_event(*key, event.type == SDL_KEYDOWN);
        input.note_device(InputDevice::keyboard_mouse);
      }
      break;
    case SDL_CONTROLLERDEVICEADDED:
      controller_added(event.cdevice.which);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      // Noted before the keys are looked up, so a button that maps to no key still counts as
      // playing with the controller.
      input.note_device(InputDevice::controller);
      for (const Key key : keys_for(static_cast<SDL_GameControllerButton>(event.cbutton.button))) {
        input.key_event(key, event.type == SDL_CONTROLLERBUTTONDOWN);
      }
      break;
    case SDL_CONTROLLERAXISMOTION:
      stick_moved(event.caxis, input);
      break;
    case SDL_MOUSEMOTION:
      // SDL also makes mouse events out of touches; those are skipped here and below, as the
      // finger events already carry them.
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;
      input.note_device(InputDevice::keyboard_mouse);
      if (input.pointer_locked()) {
        // A locked pointer has only relative motion, so it is scaled but not placed. At a scale of
        // 1.5, a move of 30 right and 12 down becomes (20, -8).
        const float scale = ui::fit_canvas(ui::kPointerReference, window).scale;
        input.pointer_motion(glm::vec2(event.motion.xrel, -event.motion.yrel) / scale);
      } else {
        mouse_at_ = glm::vec2(event.motion.x, event.motion.y);
        input.pointer_move(to_canvas(*mouse_at_, window));
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.which == SDL_TOUCH_MOUSEID) break;
      // Primary, secondary, middle, then the side buttons.
      constexpr int kFromSdl[] = {-1, 0, 2, 1, 3, 4};
      // SDL counts left 1, middle 2, right 3, so its 3 becomes 1 and its 2 stays 2. Entry 0 and
      // numbers past the table give -1 and are ignored.
      const int button = event.button.button < 6 ? kFromSdl[event.button.button] : -1;
      if (button < 0) break;
      input.note_device(InputDevice::keyboard_mouse);
      if (!input.pointer_locked()) {
        mouse_at_ = glm::vec2(event.button.x, event.button.y);
        // The pointer moves first, so that the press or release lands where the click happened.
        input.pointer_move(to_canvas(*mouse_at_, window));
      }
      input.pointer_button(button, event.type == SDL_MOUSEBUTTONDOWN);
      break;
    }
    case SDL_TEXTINPUT:
      input.text_input(event.text.text);
      break;
    case SDL_MOUSEWHEEL: {
      if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
      input.note_device(InputDevice::keyboard_mouse);
      // A flipped direction means the system has reversed the wheel's sign; this turns it back.
      const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      input.scroll(event.wheel.preciseY * flip);
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Every finger goes to the touch list; the hosts' TouchRouter makes
      // one of them the pointer.
      const int finger = static_cast<int>(event.tfinger.fingerId);
      // SDL gives finger positions as fractions of the window, so 0.5 across one 1280 wide is 640
      // points before the canvas mapping.
      const glm::vec2 at =
          to_canvas({event.tfinger.x * window.x, event.tfinger.y * window.y}, window);
      if (event.type == SDL_FINGERDOWN) input.touch_down(finger, at);
      if (event.type == SDL_FINGERMOTION) input.touch_move(finger, at);
      if (event.type == SDL_FINGERUP) {
        // The lift carries its own position, so the touch is brought there before it ends.
        input.touch_move(finger, at);
        input.touch_up(finger);
        pointer_gone_ = true;
      }
      break;
    }
    case SDL_WINDOWEVENT:
      // A size without area is ignored and the last usable one stays in force.
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && event.window.data1 > 0 &&
          event.window.data2 > 0) {
        // A resize (a rotation, a new density's size) changes every later
        // event's mapping; the pointer that stays put is over a new place.
        window_ = glm::vec2(event.window.data1, event.window.data2);
        if (mouse_at_ && !input.pointer_locked()) {
          input.pointer_move(to_canvas(*mouse_at_, window_));
        }
      }
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) release_everything(input);
      if (event.window.event == SDL_WINDOWEVENT_LEAVE) pointer_gone_ = true;
      break;
    default:
      break;
  }
}

// Reading clears the flag, so several departures between two calls are reported once.
bool SdlInput::take_pointer_gone() {
  const bool gone = pointer_gone_;
  pointer_gone_ = false;
  return gone;
}

}  // namespace wf::host
