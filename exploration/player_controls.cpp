/*
 * Samples the input into a fresh PlayerControls; the key_down and button_down calls report the
 * press itself, while key and button report the hold.
 */
#include "exploration/player_controls.h"

#include "wf/core/input.h"

namespace game {

PlayerControls read_controls(const wf::Input& input) {
  PlayerControls c;
  c.mouseX = input.axis("Mouse X");
  c.vertical = input.axis("Vertical");
  c.horizontal = input.axis("Horizontal");
  c.run = input.key(wf::Key::LeftShift);
  c.useDown = input.key_down(wf::Key::E);
  c.useHeld = input.key(wf::Key::E);
  c.offHeld = input.key(wf::Key::F);
  c.jumpDown = input.button_down("Jump");
  c.jumpHeld = input.button("Jump");
  return c;
}

}  // namespace game
