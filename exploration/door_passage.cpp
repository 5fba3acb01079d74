/*
 * Keeps the doorway the player stands in on the player itself: entering records it, leaving clears
 * it, and a press of E uses it up while moving the player and setting the ambient and reflection
 * light.
 */
#include "exploration/door_passage.h"

#include "exploration/door_control.h"
#include "exploration/locomotion_player.h"
#include "wf/core/object.h"
#include "wf/render/render_settings.h"

namespace game {

bool pass_door(LocomotionPlayer& player, bool use_down) {
  if (!use_down) return true;
  if (!player.atDoor || !player.currentDoor) return false;
  const DoorControl* door = player.currentDoor->get_component<DoorControl>();
  if (door != nullptr && door->teleportTo) {
    const wf::Transform& to = door->teleportTo->transform();
    player.transform().set_position(to.position());
    player.transform().set_rotation(to.rotation());
    if (wf::render::RenderSettings* look = wf::render::RenderSettings::active()) {
      look->ambientIntensity = door->AmbIntens;
      look->reflectionIntensity = door->ReflIntens;
    }
  }
  // With this cleared but `atDoor` still set, another E returns false until a doorway is entered
  // again.
  player.currentDoor.reset();
  return true;
}

void enter_doorway(LocomotionPlayer& player, wf::Object& zone) {
  player.atDoor = true;
  player.currentDoor = &zone;
}

void leave_doorway(LocomotionPlayer& player) {
  player.atDoor = false;
  player.currentDoor.reset();
}

}  // namespace game
