#pragma once
// How the player's call reaches a dog: every component on the object named
// "dog" that implements this answers when the player holds E facing it (the
// dog's follower stops idling, its voice plays a sound).

namespace game {

class DogCallReceiver {
 public:
  virtual ~DogCallReceiver() = default;
  virtual void answer_player_call() = 0;
};

}  // namespace game
