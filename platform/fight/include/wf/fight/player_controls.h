#pragma once
// Player 1's controls: the keyboard and the fight display's on-screen
// buttons, turned into one step's Command.
//
// Keys: A / D or Left / Right walk (the "Horizontal" axis); W, Up or Space
// jump; J light attack; K heavy attack; I special; L, S or Down block while
// held. The on-screen buttons are taps: a walk tap walks for kWalkBurst
// seconds, a block tap blocks for kBlockBurst seconds, the others act once.
//
// Physics steps do not line up with frames (a frame may have none, or
// several), so a key press that no step has seen by the end of its frame is
// kept for the next step.

#include <array>
#include <cstdint>

#include "wf/core/input.h"
#include "wf/fight/duel.h"

namespace wf::fight {

enum class TapAction { walk_left, walk_right, jump, light, heavy, block, special };

class PlayerControls {
 public:
  static constexpr float kWalkBurst = 0.3f;
  static constexpr float kBlockBurst = 0.5f;

  // Once per frame, after the frame's physics steps.
  void latch(const Input& input, std::uint64_t frame);
  // One fighting step. `facing` is the fighter's, turning screen directions
  // into toward and away.
  Command command(const Input& input, std::uint64_t frame, int facing, float dt);
  void tap(TapAction action);
  void clear();

 private:
  enum Press : std::size_t { kJump, kLight, kHeavy, kSpecial, kPressCount };
  bool key_pressed(const Input& input, Press press) const;

  std::array<bool, kPressCount> pending_{};
  std::array<std::uint64_t, kPressCount> seen_in_frame_{};
  float walk_left_ = 0;
  float walk_right_ = 0;
  float block_ = 0;
};

}  // namespace wf::fight
