/*
 * Turns keys and screen taps into a Command for the fight. Presses for jumps and attacks wait in
 * pending_ until command() takes them, while walking and blocking come from held keys or from
 * short timed bursts started by tap(). latch() collects key presses without using them up, so a
 * press isn't lost before the next command().
 */
#include "wf/fight/player_controls.h"

#include <initializer_list>

namespace wf::fight {

namespace {
bool any_down(const Input& input, std::initializer_list<Key> keys) {
  for (Key k : keys) {
    if (input.key_down(k)) return true;
  }
  return false;
}
bool any_held(const Input& input, std::initializer_list<Key> keys) {
  for (Key k : keys) {
    if (input.key(k)) return true;
  }
  return false;
}
}  // namespace

bool PlayerControls::key_pressed(const Input& input, Press press) const {
  switch (press) {
    case kJump:
      return any_down(input, {Key::W, Key::Up, Key::Space});
    case kLight:
      return any_down(input, {Key::J});
    case kHeavy:
      return any_down(input, {Key::K});
    case kSpecial:
      return any_down(input, {Key::I});
    case kPressCount:
      break;
  }
  return false;
}

void PlayerControls::latch(const Input& input, std::uint64_t frame) {
  for (std::size_t p = 0; p < kPressCount; ++p) {
    if (seen_in_frame_[p] != frame && key_pressed(input, static_cast<Press>(p))) {
      pending_[p] = true;
      seen_in_frame_[p] = frame;
    }
  }
}

Command PlayerControls::command(const Input& input, std::uint64_t frame, int facing, float dt) {
  std::array<bool, kPressCount> fire{};
  for (std::size_t p = 0; p < kPressCount; ++p) {
    // A key press counts once per frame number, so several calls in one frame, or latch() followed
    // by command(), don't fire it twice.
    if (seen_in_frame_[p] != frame && key_pressed(input, static_cast<Press>(p))) {
      pending_[p] = true;
      seen_in_frame_[p] = frame;
    }
    fire[p] = pending_[p];
    pending_[p] = false;
  }

  float screen_walk = input.axis_raw("Horizontal");
  // Opposite inputs cancel: an axis value of 1 and a left burst add up to 0.
  if (walk_right_ > 0) screen_walk += 1;
  if (walk_left_ > 0) screen_walk -= 1;
  // Lowered after the test above, so a tap acts on at least one command even if dt is longer than
  // the burst.
  walk_left_ -= dt;
  walk_right_ -= dt;
  const bool blocking = block_ > 0 || any_held(input, {Key::L, Key::S, Key::Down});
  block_ -= dt;

  Command c;
  const int direction = screen_walk > 0.01f ? 1 : (screen_walk < -0.01f ? -1 : 0);
  // Walk is relative to the facing: going right while facing is -1 gives walk -1, away from where
  // the fighter looks.
  c.walk = direction * facing;
  c.jump = fire[kJump];
  c.light = fire[kLight];
  c.heavy = fire[kHeavy];
  c.special = fire[kSpecial];
  c.block = blocking;
  return c;
}

void PlayerControls::tap(TapAction action) {
  switch (action) {
    case TapAction::walk_left:
      walk_left_ = kWalkBurst;
      break;
    case TapAction::walk_right:
      walk_right_ = kWalkBurst;
      break;
    case TapAction::jump:
      pending_[kJump] = true;
      break;
    case TapAction::light:
      pending_[kLight] = true;
      break;
    case TapAction::heavy:
      pending_[kHeavy] = true;
      break;
    case TapAction::block:
      block_ = kBlockBurst;
      break;
    case TapAction::special:
      pending_[kSpecial] = true;
      break;
  }
}

void PlayerControls::clear() {
  *this = PlayerControls{};
}

}  // namespace wf::fight
