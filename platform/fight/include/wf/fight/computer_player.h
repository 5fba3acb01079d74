#pragma once
// The computer opponent. It sees the other fighter's moves as they were one
// reaction time ago (where the two stand it knows at once), makes up its mind once per reaction
// time and whenever it sees an attack begin, and acts on what it saw: blocks attacks it saw coming,
// attacks when in reach, closes in when not. What happens to itself it feels
// at once: after a blow it may raise its guard, after a block it may strike
// back. Harder levels react sooner, attack more and block more. Its choices
// come from the engine's seeded random numbers, so runs repeat.

#include <deque>

#include "wf/core/random.h"
#include "wf/fight/duel.h"

namespace wf::fight {

struct ComputerProfile {
  float reaction = 0.28f;      // seconds between seeing and acting, and between decisions
  float aggression = 0.6f;     // 0 to 1: how readily it attacks and closes in
  float block_chance = 0.35f;  // 0 to 1: how often it blocks an attack it saw coming
  float heavy_share = 0.2f;    // 0 to 1: of its close attacks, how many are heavy
  float punish = 0;            // 0 to 1: how often it waits out the other's blows and
                               // strikes into the recovery after them
  friend bool operator==(const ComputerProfile&, const ComputerProfile&) = default;
};
// The profiles of the Options screen's difficulty levels.
ComputerProfile computer_profile(int difficulty);

class ComputerPlayer {
 public:
  ComputerPlayer(int side, const ComputerProfile& profile);

  // One fighting step's command for its side.
  Command think(const Duel& duel, float dt, Random& random);
  const ComputerProfile& profile() const { return profile_; }

 private:
  struct Sight {
    bool threat;  // the other fighter's attack is starting or hitting
    bool open;    // the other fighter is recovering from an attack
  };
  void decide(const Duel& duel, const Sight& seen, Random& random);
  void react_to_own_state(const Duel& duel, Random& random);

  int side_;
  ComputerProfile profile_;
  std::deque<Sight> sights_;
  bool saw_threat_ = false;
  bool saw_open_ = false;
  Stance last_stance_ = Stance::idle;
  float until_decision_ = 0;
  Command held_;  // walk and block, kept for held_left_ seconds
  float held_left_ = 0;
  Command pressed_;  // attacks and jumps, for the deciding step only
};

}  // namespace wf::fight
