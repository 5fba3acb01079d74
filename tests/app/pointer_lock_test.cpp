// The window's pointer lock: the game's request holds until Escape or a lost
// focus gives the pointer back; a press in the window returns it to the game.
#include "pointer_lock.h"

#include <gtest/gtest.h>

namespace wf::host {
namespace {

// Sends hand-built SDL events to a PointerLock and checks what wanted() makes of them together
// with the game's request in Input. The lock's handle() never sees the Input, so a release leaves
// the request standing and a later press can restore it.
SDL_Event key_down(SDL_Scancode scancode) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.keysym.scancode = scancode;
  return event;
}

// SDL gives mouse events made from touches the id SDL_TOUCH_MOUSEID; the default 0 stands for a
// real mouse.
SDL_Event mouse_press(Uint32 which = 0) {
  SDL_Event event{};
  event.type = SDL_MOUSEBUTTONDOWN;
  event.button.which = which;
  return event;
}

SDL_Event focus_lost() {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  return event;
}

TEST(PointerLock, EscapeAndLostFocusReleaseAndAPressTakesItBack) {
  Input input;
  PointerLock lock;
  // The pair is locked, then visible, so {false, true} is a free, shown pointer.
  EXPECT_EQ(lock.wanted(input), (PointerState{false, true}));
  input.set_pointer_locked(true);
  input.set_pointer_visible(false);
  EXPECT_EQ(lock.wanted(input), (PointerState{true, false}));

  lock.handle(key_down(SDL_SCANCODE_E));
  EXPECT_EQ(lock.wanted(input), (PointerState{true, false})) << "other keys leave it";
  lock.handle(key_down(SDL_SCANCODE_ESCAPE));
  EXPECT_EQ(lock.wanted(input), (PointerState{false, true}));
  lock.handle(mouse_press(SDL_TOUCH_MOUSEID));
  EXPECT_EQ(lock.wanted(input), (PointerState{false, true})) << "a touch is not the mouse";
  lock.handle(mouse_press());
  EXPECT_EQ(lock.wanted(input), (PointerState{true, false}));

  lock.handle(focus_lost());
  EXPECT_EQ(lock.wanted(input), (PointerState{false, true}));
  // Ends the focus release first, so the free pointer below can only come from the game's own
  // request.
  lock.handle(mouse_press());
  input.set_pointer_locked(false);
  input.set_pointer_visible(true);
  EXPECT_EQ(lock.wanted(input), (PointerState{false, true})) << "the game can let go itself";
}

}  // namespace
}  // namespace wf::host
