/*
 * Carries the player's choice on the main menu through to the screen after the fight. The play
 * handlers store it in customLevelSelection::mode and prepare the fight settings before they call
 * the fight manager; customAfterFight::route reads the same mode when the fight is over. The mode
 * is process-wide, so it holds through rematches until another play button changes it. Handlers
 * that request an advert do so before they change the screen.
 */
#include "campaign/menu_routing.h"

#include "campaign/adverts.h"
#include "campaign/custom_level_selection.h"
#include "campaign/fight_access.h"
#include "campaign/level_manager.h"
#include "campaign/show.h"
#include "shell/pref_keys.h"
#include "wf/ads/store_listing.h"
#include "wf/core/engine.h"
#include "wf/core/object.h"
#include "wf/device/address_opener.h"

namespace game {

void customMainMenu::describe(wf::TypeBuilder<customMainMenu>& t) {
  t.inherit<wf::fight::MainMenuScreen>();
  t.field("tCoins", &customMainMenu::tCoins);
  t.field("highlightpanel", &customMainMenu::highlightpanel);
  t.field("showpanel", &customMainMenu::showpanel);
  t.field("DeveloperPageURL", &customMainMenu::DeveloperPageURL);
  t.field("StoreAppPageURL", &customMainMenu::StoreAppPageURL);
  t.method("Campaign", &customMainMenu::Campaign);
  t.method("Versus", &customMainMenu::Versus);
  t.method("Training", &customMainMenu::Training);
  t.method("MoreGames", &customMainMenu::MoreGames);
  t.method("RateUs", &customMainMenu::RateUs);
}
WF_REGISTER_COMPONENT(customMainMenu);

void customVersusMenu::describe(wf::TypeBuilder<customVersusMenu>& t) {
  t.inherit<wf::fight::VersusMenuScreen>();
  t.method("PlayerVersusComputerGame", &customVersusMenu::PlayerVersusComputerGame);
  t.method("BackToMainMenu", &customVersusMenu::BackToMainMenu);
}
WF_REGISTER_COMPONENT(customVersusMenu);

void customStageSelection::describe(wf::TypeBuilder<customStageSelection>& t) {
  t.inherit<wf::fight::StageSelectionScreen>();
  t.method("BackToMainMenu", &customStageSelection::BackToMainMenu);
}
WF_REGISTER_COMPONENT(customStageSelection);

void customGameOver::describe(wf::TypeBuilder<customGameOver>& t) {
  t.inherit<wf::fight::StoryScreen>();
  t.method("Home", &customGameOver::Home);
  t.method("Restart", &customGameOver::Restart);
}
WF_REGISTER_COMPONENT(customGameOver);

void customAfterFight::describe(wf::TypeBuilder<customAfterFight>& t) {
  t.inherit<wf::fight::AfterFightRouting>();
}
WF_REGISTER_COMPONENT(customAfterFight);

// Values are assigned, not adjusted, so running this on entering the versus menu and again on
// starting the fight gives the same result. It replaces the single round that the campaign and
// practice set, and a time limit taken from a level card.
void set_up_versus() {
  customLevelSelection::mode = 2;
  LevelManager::LevelReward = 200;
  wf::fight::FightManager& fight = fight_framework();
  fight.roundTime = 60;
  fight.rounds = 3;
}

// --- Main menu -----------------------------------------------------------------

void customMainMenu::on_shown() {
  const wf::PrefStore& prefs = wf::engine().prefs();
  if (tCoins) tCoins->text = std::to_string(prefs.get_int(keys::kCoins, keys::kDefaultCoins));
  // Both showpanel and a kPlayed other than 1 are needed. Nothing here hides the panel; otherwise
  // it stays as the scene has it.
  if (showpanel && prefs.get_int(keys::kPlayed, 0) != 1) show(highlightpanel, true);
  MainMenuScreen::on_shown();
}

void customMainMenu::Campaign() {
  // Only the mode is set here: time limit and reward follow when a level card is selected, the
  // round count when its next button is pressed.
  customLevelSelection::mode = 1;
  fight_framework().StartCampaign();
}

void customMainMenu::Versus() {
  set_up_versus();
  fight_framework().ShowVersusMenu();
}

void customMainMenu::Training() {
  customLevelSelection::mode = 0;
  // Clears what a level card or set_up_versus left in the static field, which would otherwise last
  // through practice.
  LevelManager::LevelReward = 0;
  wf::fight::FightManager& fight = fight_framework();
  fight.roundTime = 60;
  fight.rounds = 1;
  fight.StartPractice();
}

void customMainMenu::MoreGames() {
  wf::device::address_opener(wf::engine()).open(DeveloperPageURL);
}

void customMainMenu::RateUs() {
  wf::Engine& engine = wf::engine();
  // The package identifier is appended directly, so StoreAppPageURL must end where the identifier
  // begins, as its default does with "id=".
  wf::device::address_opener(engine).open(StoreAppPageURL +
                                          wf::ads::store_listing(engine).package_identifier());
}

// --- Versus menu -------------------------------------------------------------

void customVersusMenu::PlayerVersusComputerGame() {
  set_up_versus();
  fight_framework().StartPlayerVersusComputer();
}

void customVersusMenu::BackToMainMenu() {
  show_interstitial_ad();
  fight_framework().ShowMainMenu();
}

// --- Stage selection -----------------------------------------------------------

void customStageSelection::ConfirmStage() {
  const int draw = wf::engine().random().range(0, 10);
  // Draws 0 to 7 take the interstitial, 8 and 9 the rewarded video.
  if (draw >= 8) {
    show_rewarded_video_ad();
  } else {
    show_interstitial_ad();
  }
  // Runs whichever advert was requested; without it the override would swallow the player's
  // confirmation.
  StageSelectionScreen::ConfirmStage();
}

void customStageSelection::BackToMainMenu() {
  fight_framework().ShowMainMenu();
}

// --- Game over -------------------------------------------------------------------

void customGameOver::Home() {
  show_interstitial_ad();
  fight_framework().ShowMainMenu(0.5f);
}

void customGameOver::Restart() {
  show_interstitial_ad();
  replay_last_pairing();
}

// --- After a fight -----------------------------------------------------------------

void customAfterFight::route(wf::fight::FightManager& manager, float fade) {
  // Modes 0 and 2 both take the else branch, whoever won; the winner matters only in the campaign.
  if (customLevelSelection::mode == 1) {
    // The results screen pays the reward and unlocks the next level as soon as it is shown, so a
    // lost fight must not be sent there.
    if (manager.player1WonLastFight) {
      manager.ShowResults(fade);
    } else {
      manager.ShowGameOver(fade);
    }
  } else {
    manager.ShowVersusAfterFight(fade);
  }
}

}  // namespace game
