/*
 * Tracks in one flag whether the player has taken the pointer back, and lets that flag overrule
 * the lock and visibility the game asks for.
 */
#include "pointer_lock.h"

namespace wf::host {

void PointerLock::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
      if (event.key.keysym.scancode == SDL_SCANCODE_ESCAPE) released_ = true;
      break;
    case SDL_MOUSEBUTTONDOWN:
      // Presses that SDL synthesises from touches do not count.
      if (event.button.which != SDL_TOUCH_MOUSEID) released_ = false;
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) released_ = true;
      break;
    default:
      break;
  }
}

PointerState PointerLock::wanted(const Input& input) const {
  if (released_) return {false, true};
  return {input.pointer_locked(), input.pointer_visible()};
}

}  // namespace wf::host
