#pragma once
// The window's pointer lock as the game asks for it and the player allows:
// the game locks and hides the pointer while the world has focus; Escape
// gives it back to the player, and a press in the window hands it to the
// game again. Losing the window's focus also gives it back.

#include <SDL.h>

#include "wf/core/input.h"

namespace wf::host {

struct PointerState {
  bool locked = false;
  bool visible = true;
  bool operator==(const PointerState&) const = default;
};

class PointerLock {
 public:
  void handle(const SDL_Event& event);
  // What the window should do now, given what the game asks for.
  PointerState wanted(const Input& input) const;

 private:
  bool released_ = false;
};

}  // namespace wf::host
