#pragma once
// A screen's balance of coins: the store's coins in `amount`, and a short
// "+N" in `gain` whenever coins arrive, however they came (a won fight, a
// chest in the world, a rewarded video, the shop's +). The balance last shown
// on any screen is remembered, so coins earned where no balance shows are
// signed on the next screen that has one.

#include "wf/core/component.h"
#include "wf/core/ref.h"
#include "wf/core/reflect.h"
#include "wf/ui/canvas.h"

namespace game {

class CoinBalance : public wf::Component {
 public:
  WF_COMPONENT_TYPE(CoinBalance)
  wf::Ref<wf::ui::Label> amount;
  wf::Ref<wf::ui::Label> gain;  // its object shows while the sign does
  float showSeconds = 1.2f;

  void on_start() override;
  void on_update() override;

 private:
  // Shows `coins`, signing what came since the balance last shown.
  void show_balance(int coins);
  int shown_ = 0;
  float sign_left_ = 0;
};

}  // namespace game
