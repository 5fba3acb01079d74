#pragma once
// The game's main menu: what each button sets up before it hands over to the
// framework, the coin balance, and the first-run highlight.

#include <string>

#include "wf/core/ref.h"
#include "wf/core/reflect.h"
#include "wf/fight/main_menu_screen.h"
#include "wf/ui/canvas.h"

namespace game {

class customMainMenu : public wf::fight::MainMenuScreen {
 public:
  WF_COMPONENT_TYPE(customMainMenu)

  wf::Ref<wf::ui::Label> tCoins;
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

}  // namespace game
