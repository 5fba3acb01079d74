#pragma once
// The vault: "Jump" pressed with a "wall" within 1 unit ahead arms a pulse
// that the animation reads as "JumpOverObstcle". The pulse is kept until a
// physics step has written it, so that no press is lost in a frame without
// a step; the next look at the wall after that clears it (as does a second
// press, or TurnOnCollider).

namespace game {

class VaultPulse {
 public:
  // One frame's look: whether the 1-unit ray finds a "wall", and the press.
  void look(bool wall_ahead, bool jump_down);
  // The physics step has written the pulse into the animation.
  void written() { written_ = true; }
  void clear() { armed_ = false; }
  bool armed() const { return armed_; }

 private:
  bool armed_ = false;
  bool written_ = true;
};

}  // namespace game
