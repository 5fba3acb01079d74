#pragma once
// The step that picks the screen after a fight. The framework's own choice:
// story mode shows the results screen after a win and the game-over screen
// after a loss; versus (and network) modes show the versus after-fight
// screen. A game changes it by placing a subclass of AfterFightRouting on
// the fight manager's object and overriding route(). Training fights are
// not routed: they always return to the main menu.

#include "wf/core/component.h"
#include "wf/core/reflect.h"

namespace wf::fight {

class FightManager;

class AfterFightRouting : public Component {
 public:
  WF_COMPONENT_TYPE(AfterFightRouting)
  // `fade` is the manager's screen fade.
  virtual void route(FightManager& manager, float fade);
};

// What AfterFightRouting::route does.
void route_after_fight(FightManager& manager, float fade);

}  // namespace wf::fight
