#pragma once
// SDL's events as the engine's input: keys by their place on the keyboard,
// the mouse as the pointer, every finger as a touch, in canvas units (see
// wf::kPointerReference), and game controllers (SDL's game-controller API)
// as the keys their buttons stand for.

#include <SDL.h>

#include <glm/vec2.hpp>
#include <optional>
#include <string_view>
#include <vector>

#include "wf/core/engine.h"
#include "wf/core/input.h"

namespace wf::host {

std::optional<Key> key_for(SDL_Scancode scancode);
// True for the events that send the app away (SDL's will-enter-background
// and focus-lost), false for those that bring it back (did-enter-foreground
// and focus-gained), nullopt for every other event.
std::optional<bool> background_change(const SDL_Event& event);
// Sends the engine to the background or brings it back on those events.
void follow_app_life(const SDL_Event& event, Engine& engine);
// The keys a controller button presses: the d-pad the arrows, south Enter
// and Space (confirm, jump), east Escape (back, pause), west J, north K,
// the right shoulder I and the left shoulder L (the fight's moves).
std::vector<Key> keys_for(SDL_GameControllerButton button);
// The arrow key a left-stick axis holds at `value` (-1 to 1), with
// hysteresis: pushed past half way it holds, back under a third it lets go.
std::optional<Key> stick_key(SDL_GameControllerAxis axis, float value, bool held_before);
// What a player starts playing with on SDL's platform `platform`
// (SDL_GetPlatform): the touch screen on phones and tablets, and wherever
// the host knows the screen is played by touch first (`touch_screen`: a
// phone's browser, which SDL names by the browser), else the keyboard and
// mouse.
InputDevice starting_device(std::string_view platform, bool touch_screen);

class SdlInput {
 public:
  // Starts SDL's game-controller subsystem; controllers already plugged in
  // arrive as added-device events.
  SdlInput();
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;
  ~SdlInput();
  // The window's size in points, as SDL reports pointer positions: set by
  // the host before each frame's events, and followed through them, so that
  // a pointer event after a resize in the same frame maps by the new size.
  void set_window(glm::vec2 points) { window_ = points; }
  glm::vec2 window() const { return window_; }
  void handle(const SDL_Event& event, Input& input);
  // True once the pointer left the window or the finger lifted, since the last call.
  bool take_pointer_gone();
  bool quit_requested() const { return quit_requested_; }

 private:
  // SDL's window position (top-left origin, y down) in canvas units.
  static glm::vec2 to_canvas(glm::vec2 window_position, glm::vec2 window);
  static void release_everything(Input& input);
  void controller_added(int device_index);
  void stick_moved(const SDL_ControllerAxisEvent& motion, Input& input);

  struct StickKeys {
    std::optional<Key> x, y;
  };
  std::vector<SDL_GameController*> controllers_;
  StickKeys stick_;
  bool controllers_started_ = false;

  glm::vec2 window_{1280, 720};
  // Where the mouse last was, in window points: a resize maps it again.
  std::optional<glm::vec2> mouse_at_;
  bool pointer_gone_ = false;
  bool quit_requested_ = false;
};

}  // namespace wf::host
