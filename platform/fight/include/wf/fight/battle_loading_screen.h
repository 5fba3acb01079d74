#pragma once
// The versus card before a fight: both fighters and the stage, for
// delayBeforeFight seconds; then the fight begins.

#include "wf/fight/screen.h"
#include "wf/ui/canvas.h"

namespace wf::fight {

class BattleLoadingScreen : public Screen {
 public:
  WF_COMPONENT_TYPE(BattleLoadingScreen)
  Ref<Label> player1Name;
  Ref<Label> player2Name;
  Ref<Label> stageName;
  Ref<Image> player1Portrait;
  Ref<Image> player2Portrait;
  Ref<Image> stagePreview;
  float delayBeforeFight = 1.5f;

  void on_shown() override;
  void StartFight();
};

}  // namespace wf::fight
