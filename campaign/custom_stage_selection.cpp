/*
 * Requests an advert before the base class confirms the stage, and adds a way back to the main
 * menu that requests none.
 */
#include "campaign/custom_stage_selection.h"

#include "campaign/adverts.h"
#include "campaign/fight_access.h"
#include "wf/core/engine.h"

namespace game {

void customStageSelection::describe(wf::TypeBuilder<customStageSelection>& t) {
  t.inherit<wf::fight::StageSelectionScreen>();
  t.method("BackToMainMenu", &customStageSelection::BackToMainMenu);
}
WF_REGISTER_COMPONENT(customStageSelection);

void customStageSelection::ConfirmStage() {
  const int draw = wf::engine().random().range(0, 10);
  // Of the draws 0 to 9, 8 and 9 choose the rewarded video.
  if (draw >= 8) {
    show_rewarded_video_ad();
  } else {
    show_interstitial_ad();
  }
  StageSelectionScreen::ConfirmStage();
}

void customStageSelection::BackToMainMenu() {
  fight_framework().ShowMainMenu();
}

}  // namespace game
