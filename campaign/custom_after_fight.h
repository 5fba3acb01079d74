#pragma once
// On the fight manager's object: results or game over in the campaign, the
// versus after-fight screen otherwise.

#include "wf/core/reflect.h"
#include "wf/fight/after_fight.h"

namespace game {

class customAfterFight : public wf::fight::AfterFightRouting {
 public:
  WF_COMPONENT_TYPE(customAfterFight)
  void route(wf::fight::FightManager& manager, float fade) override;
};

}  // namespace game
