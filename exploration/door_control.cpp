/*
 * Registers the door's three settings for reflection; the player code reads them when it passes
 * through.
 */
#include "exploration/door_control.h"

namespace game {

void DoorControl::describe(wf::TypeBuilder<DoorControl>& t) {
  t.field("teleportTo", &DoorControl::teleportTo);
  t.field("AmbIntens", &DoorControl::AmbIntens);
  t.field("ReflIntens", &DoorControl::ReflIntens);
}
WF_REGISTER_COMPONENT(DoorControl);

}  // namespace game
