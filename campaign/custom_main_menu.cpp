/*
 * Turns main-menu buttons into fight settings and screen changes. The play handlers write the
 * static mode first and only then call the fight manager, because the level-selection panel reads
 * that mode when it starts. Versus leaves its settings to set_up_versus, which the versus menu
 * calls as well. The two link handlers touch no fight state and only open an address.
 */
#include "campaign/custom_main_menu.h"

#include "campaign/custom_level_selection.h"
#include "campaign/fight_access.h"
#include "campaign/level_manager.h"
#include "campaign/show.h"
#include "campaign/versus_set_up.h"
#include "shell/pref_keys.h"
#include "wf/ads/store_listing.h"
#include "wf/core/engine.h"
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

void customMainMenu::on_shown() {
  const wf::PrefStore& prefs = wf::engine().prefs();
  if (tCoins) tCoins->text = std::to_string(prefs.get_int(keys::kCoins, keys::kDefaultCoins));
  // The highlight is due until kPlayed is 1, a value the results screen stores with its payout.
  if (showpanel && prefs.get_int(keys::kPlayed, 0) != 1) show(highlightpanel, true);
  MainMenuScreen::on_shown();
}

void customMainMenu::Campaign() {
  customLevelSelection::mode = 1;
  fight_framework().StartCampaign();
}

void customMainMenu::Versus() {
  set_up_versus();
  fight_framework().ShowVersusMenu();
}

void customMainMenu::Training() {
  customLevelSelection::mode = 0;
  // The field is static, so the reward of an earlier level or versus set-up would otherwise stay
  // in place during practice.
  LevelManager::LevelReward = 0;
  wf::fight::FightManager& fight = fight_framework();
  // Replaces the time limit that a selected level card may have left on the manager.
  fight.roundTime = 60;
  fight.rounds = 1;
  fight.SetComputerProfile(std::nullopt);  // the Options difficulty outside the campaign
  fight.StartPractice();
}

void customMainMenu::MoreGames() {
  wf::engine().system<wf::device::AddressOpener>().open(DeveloperPageURL);
}

void customMainMenu::RateUs() {
  wf::Engine& engine = wf::engine();
  engine.system<wf::device::AddressOpener>().open(
      StoreAppPageURL + engine.system<wf::ads::StoreListing>().package_identifier());
}

}  // namespace game
