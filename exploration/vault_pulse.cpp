#include "exploration/vault_pulse.h"

namespace game {

void VaultPulse::look(bool wall_ahead, bool jump_down) {
  if (!wall_ahead) return;
  if (armed_ && !written_) return;  // not yet seen by the animation
  armed_ = jump_down && !armed_;
  if (armed_) written_ = false;
}

}  // namespace game
