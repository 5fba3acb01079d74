#pragma once
// The versus mode's screen after a fight: the winner, rematch, other fighters.

#include "wf/fight/screen.h"
#include "wf/ui/canvas.h"

namespace wf::fight {

class VersusAfterFightScreen : public Screen {
 public:
  WF_COMPONENT_TYPE(VersusAfterFightScreen)
  Ref<ui::Label> winnerLabel;

  void on_shown() override;
  void Rematch();
  void ChangeFighters();
  void MainMenu();
};

}  // namespace wf::fight
