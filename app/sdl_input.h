#pragma once
// SDL's events as the engine's input: keys by their place on the keyboard,
// the mouse and the first finger on a touch screen as the pointer, in canvas
// units (see wf::kPointerReference).

#include <SDL.h>

#include <glm/vec2.hpp>
#include <optional>

#include "wf/core/input.h"

namespace wf::host {

std::optional<Key> key_for(SDL_Scancode scancode);

class SdlInput {
 public:
  // `window` is the window's size in points, as SDL reports pointer positions.
  void handle(const SDL_Event& event, Input& input, glm::vec2 window);
  // True once the pointer left the window or the finger lifted, since the last call.
  bool take_pointer_gone();
  bool quit_requested() const { return quit_requested_; }

 private:
  // SDL's window position (top-left origin, y down) in canvas units.
  static glm::vec2 to_canvas(glm::vec2 window_position, glm::vec2 window);
  static void release_everything(Input& input);

  std::optional<SDL_FingerID> finger_;
  bool pointer_gone_ = false;
  bool quit_requested_ = false;
};

}  // namespace wf::host
