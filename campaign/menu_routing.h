#pragma once
// The game's changes to the framework's menus: what each button sets up
// before it hands over, the coin balance and first-run highlight on the main
// menu, and the screen that follows a fight.

#include <string>

#include "wf/core/ref.h"
#include "wf/core/reflect.h"
#include "wf/fight/after_fight.h"
#include "wf/fight/menu_screens.h"
#include "wf/fight/stage_selection_screen.h"
#include "wf/ui/canvas.h"

namespace game {

// Versus set-up shared by the main menu and the versus menu.
void set_up_versus();

class customMainMenu : public wf::fight::MainMenuScreen {  // NOLINT(readability-identifier-naming)
 public:
  WF_COMPONENT_TYPE(customMainMenu)

  wf::Ref<wf::Label> tCoins;
  wf::ObjectRef highlightpanel;
  bool showpanel = false;
  std::string DeveloperPageURL = "market://search?q=pub:Wildfight";
  std::string StoreAppPageURL = "market://details?id=";

  void on_shown() override;
  void Campaign();
  void Versus();
  void Training();
  void MoreGames();
  void RateUs();
};

class customVersusMenu
    : public wf::fight::VersusMenuScreen {  // NOLINT(readability-identifier-naming)
 public:
  WF_COMPONENT_TYPE(customVersusMenu)
  void PlayerVersusComputerGame();
  void BackToMainMenu();
};

class customStageSelection
    : public wf::fight::StageSelectionScreen {  // NOLINT(readability-identifier-naming)
 public:
  WF_COMPONENT_TYPE(customStageSelection)
  // One confirm in five, on average, offers the rewarded video.
  void ConfirmStage() override;
  // The level panel's way back.
  void BackToMainMenu();
};

class customGameOver : public wf::fight::StoryScreen {  // NOLINT(readability-identifier-naming)
 public:
  WF_COMPONENT_TYPE(customGameOver)
  void Home();
  void Restart();
};

// On the fight manager's object: results or game over in the campaign, the
// versus after-fight screen otherwise.
class customAfterFight
    : public wf::fight::AfterFightRouting {  // NOLINT(readability-identifier-naming)
 public:
  WF_COMPONENT_TYPE(customAfterFight)
  void route(wf::fight::FightManager& manager, float fade) override;
};

}  // namespace game
