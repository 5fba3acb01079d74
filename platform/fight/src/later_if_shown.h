#pragma once
// Shared by the screens that move on by themselves after a while.

#include "wf/core/ref.h"
#include "wf/fight/fight_manager.h"

namespace wf::fight {

// Runs `step` on `screen` after `seconds`, if it is still shown by then.
template <typename S>
inline void later_if_shown(S& screen, float seconds, void (S::*step)()) {
  FightManager* manager = FightManager::instance();
  if (manager == nullptr) return;
  const Ref<S> self(&screen);
  manager->DelayAction(
      [self, step] {
        if (S* s = self.get(); s != nullptr && !s->closing()) (s->*step)();
      },
      seconds);
}

}  // namespace wf::fight
