#pragma once
// Doors, from the player's side: standing in a "doorway" trigger records the
// door, and E passes it once (to the door's target pose, with the light of
// the other side).

namespace wf {
class Object;
}

namespace game {

class LocomotionPlayer;

// False when E went down outside a door: the rest of the frame is skipped.
bool pass_door(LocomotionPlayer& player, bool use_down);

void enter_doorway(LocomotionPlayer& player, wf::Object& zone);
void leave_doorway(LocomotionPlayer& player);

}  // namespace game
