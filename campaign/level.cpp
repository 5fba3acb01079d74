/*
 * Fills a level card from its own fields and the stored progress. on_start compares the card's
 * number with the stored unlock count, sets the lock, the button and the labels, and then lights
 * the best stars. It reads the preferences without writing them, and it runs once, so progress
 * saved later appears when a card starts again.
 */
#include "campaign/level.h"

#include <algorithm>

#include "campaign/show.h"
#include "shell/pref_keys.h"
#include "wf/core/engine.h"
#include "wf/core/object.h"

namespace game {

void Level::describe(wf::TypeBuilder<Level>& t) {
  t.field("LeveLId", &Level::LeveLId);
  t.field("xLock", &Level::xLock);
  t.field("Locked", &Level::Locked);
  t.field("CharacterId", &Level::CharacterId);
  t.field("StageId", &Level::StageId);
  t.field("levelName", &Level::levelName);
  t.field("levelReward", &Level::levelReward);
  t.field("levelTime", &Level::levelTime);
  t.field("LevelText", &Level::LevelText);
  t.field("LevelNameText", &Level::LevelNameText);
  t.field("LevelRewardText", &Level::LevelRewardText);
  t.field("LevelTimeText", &Level::LevelTimeText);
  t.field("Stars", &Level::Stars);
  t.field("computerReaction", &Level::computerReaction);
  t.field("computerAggression", &Level::computerAggression);
  t.field("computerBlocking", &Level::computerBlocking);
  t.field("computerHeavyShare", &Level::computerHeavyShare);
  t.field("computerPunish", &Level::computerPunish);
}
WF_REGISTER_COMPONENT(Level);

std::string format_level_time(int seconds) {
  const int minutes = seconds / 60;
  const int rest = seconds % 60;
  // For 605 s this gives "10 : 05": ten minutes need no padding, five seconds do.
  std::string text = (seconds < 600 ? "0" : "") + std::to_string(minutes);
  text += " : ";
  text += (rest < 10 ? "0" : "") + std::to_string(rest);
  return text;
}

void Level::on_start() {
  wf::PrefStore& prefs = wf::engine().prefs();
  // With 3 stored as unlocked, cards 1 to 3 are open and card 4 is locked.
  const bool locked = LeveLId > prefs.get_int(keys::kUnlockedLevels, keys::kDefaultUnlockedLevels);
  show(xLock, locked);
  // The flag is only cleared here, so a locked card keeps its scene value, true by default.
  if (!locked) Locked = false;
  if (auto* button = object().get_component<wf::ui::Button>()) button->interactable = !locked;

  const int stars = prefs.get_int(keys::composite(keys::kLevelStarsPrefix, LeveLId), 0);
  if (LevelText) LevelText->text = std::to_string(LeveLId);
  if (LevelNameText) LevelNameText->text = levelName;
  if (LevelRewardText) LevelRewardText->text = std::to_string(levelReward);
  if (LevelTimeText) LevelTimeText->text = format_level_time(levelTime);

  // A stored 3 on a card with two star images lights two. A negative count, which would become
  // huge as std::size_t, lights none.
  const std::size_t shown =
      static_cast<std::size_t>(std::clamp(stars, 0, static_cast<int>(Stars.size())));
  for (std::size_t i = 0; i < shown; ++i) show(Stars[i], true);
}

}  // namespace game
