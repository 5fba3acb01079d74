#pragma once
// The versus card before a fight: both fighters and the stage, for
// delayBeforeFight seconds; then the fight begins.

#include "wf/fight/screen.h"
#include "wf/ui/canvas.h"

namespace wf::fight {

class BattleLoadingScreen : public Screen {
 public:
  WF_COMPONENT_TYPE(BattleLoadingScreen)
  Ref<ui::Label> player1Name;
  Ref<ui::Label> player2Name;
  Ref<ui::Label> stageName;
  Ref<ui::Image> player1Portrait;
  Ref<ui::Image> player2Portrait;
  Ref<ui::Image> stagePreview;
  float delayBeforeFight = 1.5f;

  void on_shown() override;
  void StartFight();
};

}  // namespace wf::fight
