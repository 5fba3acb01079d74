/*
 * Settles a won level when the results screen appears, then handles the ways on from it. on_shown
 * opens the rating prompt if it is still due; pay_and_rate turns the selected level, its reward
 * and the remaining round time into coins, experience, stars and the next unlock, gathered in one
 * PrefChange. Level and reward come from LevelManager's static fields, which must still describe
 * the level just fought, so SelectedLevel may advance only after the payout, as it does in Next.
 * Every showing pays again, including one after a restart.
 */
#include "campaign/results_screen.h"

#include <algorithm>

#include "campaign/adverts.h"
#include "campaign/character_properties.h"
#include "campaign/fight_access.h"
#include "campaign/level_manager.h"
#include "campaign/show.h"
#include "shell/pref_keys.h"
#include "wf/ads/store_listing.h"
#include "wf/core/engine.h"
#include "wf/core/log.h"
#include "wf/core/object.h"
#include "wf/core/pref_change.h"
#include "wf/device/address_opener.h"

namespace game {

void DefaultCongratulationsScreen::describe(wf::TypeBuilder<DefaultCongratulationsScreen>& t) {
  t.inherit<wf::fight::StoryScreen>();
  t.field("rewardText", &DefaultCongratulationsScreen::rewardText);
  t.field("xpText", &DefaultCongratulationsScreen::xpText);
  t.field("Stars", &DefaultCongratulationsScreen::Stars);
  t.field("RateUsDialogue", &DefaultCongratulationsScreen::RateUsDialogue);
  t.method("Home", &DefaultCongratulationsScreen::Home);
  t.method("Restart", &DefaultCongratulationsScreen::Restart);
  t.method("Next", &DefaultCongratulationsScreen::Next);
  t.method("RateYes", &DefaultCongratulationsScreen::RateYes);
  t.method("RateNo", &DefaultCongratulationsScreen::RateNo);
}
WF_REGISTER_COMPONENT(DefaultCongratulationsScreen);

// The bounds are exclusive: 15.5 s left earns 3 stars, exactly 15 earns 2 and exactly 10 earns 1,
// which is also the least a win can give.
int stars_for_time_left(float seconds_left) {
  if (seconds_left > 15) return 3;
  if (seconds_left > 10) return 2;
  return 1;
}

void DefaultCongratulationsScreen::on_shown() {
  wf::PrefStore& prefs = wf::engine().prefs();
  // The prompt returns until the player has agreed once or refused three times; after two refusals
  // the count is 2 and still passes.
  if (prefs.get_int(keys::kRateNo, 0) <= 2 && prefs.get_int(keys::kRateYes, 0) <= 0) {
    show(RateUsDialogue, true);
  }
  // The base hook only; this screen plays its own clips below.
  Screen::on_shown();
  pay_and_rate();
  play_screen_clips();
}

// Every value of the payout reaches the file in its one save.
void DefaultCongratulationsScreen::pay_and_rate() {
  wf::Engine& engine = wf::engine();
  wf::PrefChange payout(engine.prefs());
  wf::fight::FightManager& fight = fight_framework();
  const int level = LevelManager::SelectedLevel;
  const int reward = LevelManager::LevelReward;
  // The level is 0-based, so the fourth card counts as 3 and draws from 30 up to 60 before the
  // fixed 50 is added.
  const int experience = engine.random().range(level * 10, level * 20) + 50;
  if (rewardText) rewardText->text = std::to_string(reward);
  if (xpText) xpText->text = std::to_string(experience);

  payout.add_int(keys::kCoins, keys::kDefaultCoins, reward);
  // A fighter whose template has no properties gets no stored experience, though the label shows
  // it; the rest of the payout goes on.
  if (const CharacterProperties* fighter = properties_of(fight.player1.get())) {
    const std::string key = keys::composite(keys::kExperiencePrefix, fighter->CharacterId);
    payout.add_int(key, 0, experience);
  }

  const float time_left = fight.RoundTimeLeft();
  wf::log::info("Remaining time{}", time_left);
  const int stars = stars_for_time_left(time_left);
  // Stars are stored under the card's 1-based number, the same key Level::on_start reads.
  const std::string stars_key = keys::composite(keys::kLevelStarsPrefix, level + 1);
  // Only a better result is written, so a slower replay cannot lower the stars on the card.
  if (payout.get_int(stars_key, 0) < stars) payout.set_int(stars_key, stars);
  const auto shown = static_cast<std::size_t>(std::min<int>(stars, static_cast<int>(Stars.size())));
  for (std::size_t i = 0; i < shown; ++i) show(Stars[i], true);
  // Winning the card numbered 4, level 3 here, must open number 5, which is level + 2. A higher
  // stored value is kept, so replaying an early level locks nothing.
  if (payout.get_int(keys::kUnlockedLevels, keys::kDefaultUnlockedLevels) < level + 2) {
    payout.set_int(keys::kUnlockedLevels, level + 2);
  }
  if (payout.get_int(keys::kPlayed, 0) != 1) payout.set_int(keys::kPlayed, 1);
  payout.commit();
}

void DefaultCongratulationsScreen::Home() {
  show_interstitial_ad();
  fight_framework().ShowMainMenu(0.5f);
}

void DefaultCongratulationsScreen::Restart() {
  show_interstitial_ad();
  replay_last_pairing();
}

void DefaultCongratulationsScreen::Next() {
  show_interstitial_ad();
  ++LevelManager::SelectedLevel;
  wf::fight::FightManager& fight = fight_framework();
  fight.AssignFighter(1, fight.player1.get());
  fight.ShowStageSelection(0.5f);
}

void DefaultCongratulationsScreen::RateYes() {
  wf::Engine& engine = wf::engine();
  engine.system<wf::device::AddressOpener>().open(
      engine.system<wf::ads::StoreListing>().rating_address());
  // Records the answer, not a rating: one yes is enough for on_shown to stop asking.
  engine.prefs().set_int(keys::kRateYes, 1);
  engine.prefs().save();
}

void DefaultCongratulationsScreen::RateNo() {
  wf::PrefStore& prefs = wf::engine().prefs();
  // Each refusal adds one to a count that starts at 0, and on_shown compares that count with its
  // limit.
  prefs.add_int(keys::kRateNo, 0, 1);
  prefs.save();
}

}  // namespace game
