#pragma once
// A hazard (the forge's fire): while the player stands in this trigger it
// loses `damagePerSecond` of its health, each physics step; a fall there
// says `deathMessage`.

#include <string>

#include "wf/core/component.h"
#include "wf/core/reflect.h"

namespace game {

class DamageZone : public wf::Component {
 public:
  WF_COMPONENT_TYPE(DamageZone)

  float damagePerSecond = 40;
  std::string deathMessage = "Burned in the fire";

  void on_trigger_stay(wf::physics::Collider& other) override;
};

}  // namespace game
