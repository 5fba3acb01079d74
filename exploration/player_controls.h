#pragma once
// The player's controls of one frame, read once at the start of its update
// so that every room of the player sees the same presses.

namespace wf {
class Input;
}

namespace game {

struct PlayerControls {
  float mouseX = 0;       // axis "Mouse X"
  float vertical = 0;     // axis "Vertical": forward and back
  float horizontal = 0;   // axis "Horizontal": sideways
  bool run = false;       // left Shift held
  bool useDown = false;   // E went down this frame
  bool useHeld = false;   // E held
  bool offHeld = false;   // F held
  bool jumpDown = false;  // "Jump" went down this frame
  bool jumpHeld = false;  // "Jump" held
};

PlayerControls read_controls(const wf::Input& input);

}  // namespace game
