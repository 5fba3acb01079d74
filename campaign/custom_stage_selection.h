#pragma once
// The game's stage selection: an advert on every confirm, and the level
// panel's way back.

#include "wf/core/reflect.h"
#include "wf/fight/stage_selection_screen.h"

namespace game {

class customStageSelection : public wf::fight::StageSelectionScreen {
 public:
  WF_COMPONENT_TYPE(customStageSelection)
  // One confirm in five, on average, offers the rewarded video.
  void ConfirmStage() override;
  // The level panel's way back.
  void BackToMainMenu();
};

}  // namespace game
