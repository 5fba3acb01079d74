/*
 * Runs the fighter selection screen and its shop, where player 1 can choose only a fighter that is
 * not locked. on_shown fills `selectable` and sets the opponent from LevelManager::Cid; `id` then
 * marks the fighter on show, and updateStats turns it into `p`, the stats panel, the price and the
 * select or buy button. Ownership and coins live in the preference store, so updateStats runs
 * after a change there to read them back. A completed selection leads to the campaign fight or to
 * the stage selection.
 */
#include "campaign/custom_character_selection.h"

#include "campaign/adverts.h"
#include "campaign/character_properties.h"
#include "campaign/custom_level_selection.h"
#include "campaign/fight_access.h"
#include "campaign/level_manager.h"
#include "campaign/show.h"
#include "shell/pref_keys.h"
#include "wf/core/engine.h"
#include "wf/core/log.h"
#include "wf/core/pref_change.h"

namespace game {

// Presses of < and > wait here until cursor_step takes them. Being static, they are shared by all
// instances of the screen.
bool customCharacterSelection::b_left = false;
bool customCharacterSelection::b_right = false;

void customCharacterSelection::describe(wf::TypeBuilder<customCharacterSelection>& t) {
  t.inherit<wf::fight::CharacterSelectionScreen>();
  t.field("totalCoinsText", &customCharacterSelection::totalCoinsText);
  t.field("Price", &customCharacterSelection::Price);
  t.field("rPrice", &customCharacterSelection::rPrice);
  t.field("buybtn", &customCharacterSelection::buybtn);
  t.field("SelectionControls", &customCharacterSelection::SelectionControls);
  t.field("SelectBtn", &customCharacterSelection::SelectBtn);
  t.field("nocashD", &customCharacterSelection::nocashD);
  t.field("confirmD", &customCharacterSelection::confirmD);
  t.field("unlockedD", &customCharacterSelection::unlockedD);
  t.field("playerSelected", &customCharacterSelection::playerSelected);
  t.field("preArrow", &customCharacterSelection::preArrow);
  t.field("nextArrow", &customCharacterSelection::nextArrow);
  t.field("id", &customCharacterSelection::id);
  t.field("selectionPanel", &customCharacterSelection::selectionPanel);
  t.field("highlightpanel", &customCharacterSelection::highlightpanel);
  t.field("highlightedGoBtn", &customCharacterSelection::highlightedGoBtn);
  t.field("showpanel", &customCharacterSelection::showpanel);
  t.field("addingCash", &customCharacterSelection::addingCash);
  t.field("p", &customCharacterSelection::p);
  t.field("P1", &customCharacterSelection::P1);
  t.field("P2", &customCharacterSelection::P2);
  t.method("PreChr", &customCharacterSelection::PreChr);
  t.method("NextChr", &customCharacterSelection::NextChr);
  t.method("Select", &customCharacterSelection::Select);
  t.method("Buy", &customCharacterSelection::Buy);
  t.method("YesConfirm", &customCharacterSelection::YesConfirm);
  t.method("NoConfirm", &customCharacterSelection::NoConfirm);
  t.method("NoCashOk", &customCharacterSelection::NoCashOk);
  t.method("Unlockedoks", &customCharacterSelection::Unlockedoks);
  t.method("Add1000Coins", &customCharacterSelection::Add1000Coins);
  t.method("Back", &customCharacterSelection::Back);
  t.routine("AddCash", &customCharacterSelection::AddCash);
}
WF_REGISTER_COMPONENT(customCharacterSelection);

namespace {
// Null for an index outside the manager's list, which on_shown passes on as no fighter for player
// 2.
const wf::fight::FighterInfo* fighter_at(const wf::fight::FightManager& fight, int index) {
  if (index < 0 || index >= static_cast<int>(fight.fighters.size())) return nullptr;
  return fight.fighters[static_cast<std::size_t>(index)].get();
}
}  // namespace

void customCharacterSelection::on_shown() {
  CharacterSelectionScreen::on_shown();
  wf::fight::FightManager& fight = fight_framework();
  // Replaced after the base class has run, since properties_at and the shop read their fighters
  // from this list. Player 1 starts with no fighter assigned, which is what makes
  // RequestFighterByIndex treat the first taps as player 1's.
  selectable = fight.SelectableFighters(fight.gameMode);
  fight.AssignFighter(1, nullptr);
  fight.AssignFighter(2, fighter_at(fight, LevelManager::Cid));
  set_hover_index(1, 0);
  set_hover_index(2, LevelManager::Cid);
}

void customCharacterSelection::set_hover_index(int player, int index) {
  // The base goes first, so that whatever preview it sets for player 2 is replaced below.
  CharacterSelectionScreen::set_hover_index(player, index);
  // The opponent's preview is always the chosen level's fighter.
  if (player == 2) show_fighter(2, fighter_at(fight_framework(), LevelManager::Cid));
}

// The index counts in `selectable`, whereas fighter_at counts in the manager's `fighters`. Null
// when it is out of range.
CharacterProperties* customCharacterSelection::properties_at(int index) const {
  if (index < 0 || index >= static_cast<int>(selectable.size())) return nullptr;
  return properties_of(selectable[static_cast<std::size_t>(index)].get());
}

bool customCharacterSelection::locked_for_player_1(int index) const {
  CharacterProperties* properties = properties_at(index);
  // A fighter without properties, or an index out of range, counts as not locked.
  if (properties == nullptr) return false;
  // Fighter templates are not live objects, so their start step never ran:
  // read ownership from the store now, as the shop does before it shows one.
  properties->chkcars();
  return properties->Locked;
}

// The lock check for player 1 sits here, so a tap, the select button and the highlighted go button
// all meet it. Player 2's choice is passed on unchecked.
void customCharacterSelection::RequestFighterSelection(int index, int player) {
  if (player == 1 && locked_for_player_1(index)) {
    wf::log::info("Locked");
    return;
  }
  CharacterSelectionScreen::RequestFighterSelection(index, player);
}

void customCharacterSelection::RequestFighterByIndex(int index) {
  const wf::fight::FightManager& fight = fight_framework();
  if (!fight.player1) {
    // Choosing takes two taps unless the fighter is already on show: with fighter 0 shown, a tap
    // on 3 only shows 3, and a second tap on 3 requests it.
    if (hover_index(1) != index) {
      // A tap on another fighter's portrait shows that fighter, as < and > do.
      show_fighter_at(index);
      return;
    }
    if (locked_for_player_1(index)) wf::log::info("Locked");
    RequestFighterSelection(index, 1);
  } else if (!fight.player2 && fight.gameMode != wf::fight::GameMode::story) {
    RequestFighterSelection(index, 2);
  }
}

void customCharacterSelection::on_confirm() {
  // Confirming never chooses player 1's fighter; the shop's select does.
  const wf::fight::FightManager& fight = fight_framework();
  if (!fight.player1) {
    if (locked_for_player_1(hover_index(1))) wf::log::info("Locked");
  } else if (!fight.player2) {
    RequestFighterSelection(hover_index(2), 2);
  }
}

void customCharacterSelection::cursor_step(int player) {
  // Clearing the flag makes one press move the cursor one place. If both flags are set, right goes
  // first and left waits for the next call.
  if (b_right) {
    b_right = false;
    move_cursor(player, {1, 0});
  } else if (b_left) {
    b_left = false;
    move_cursor(player, {-1, 0});
  }
  // The arrows move the keyboard's highlight over the shop's buttons and
  // portraits instead; Enter on a portrait shows that fighter.
}

void customCharacterSelection::on_selection_complete() {
  wf::fight::FightManager& fight = fight_framework();
  // Mode 1 is the campaign: its opponent came from the level, so it goes straight to the fight.
  // Other modes pick a stage after 0.8 seconds.
  if (customLevelSelection::mode == 1) {
    fight.BeginCampaignFight(wf::fight::kScreenFade);
    return;
  }
  // The delayed action checks this reference when it runs, because the screen may be gone by then.
  const wf::Ref<customCharacterSelection> self(this);
  fight.DelayAction(
      [self] {
        if (self) fight_framework().ShowStageSelection();
      },
      0.8f);
}

// --- The shop ------------------------------------------------------------------

namespace {
// Adds a button when the object has none, so a click action can be attached to a plain object too.
wf::ui::Button& button_of(wf::Object& object) {
  if (auto* button = object.get_component<wf::ui::Button>()) return *button;
  return object.add_component<wf::ui::Button>();
}
}  // namespace

void customCharacterSelection::on_start() {
  wf::PrefStore& prefs = wf::engine().prefs();
  const wf::Ref<customCharacterSelection> self(this);
  // The highlight panel shows until the played key holds 1; its button requests fighter 0.
  if (showpanel && prefs.get_int(keys::kPlayed, 0) != 1) {
    show(highlightpanel, true);
    if (highlightedGoBtn) {
      button_of(*highlightedGoBtn).onClick.add([self] {
        if (self) self->RequestFighterByIndex(0);
      });
    }
  }
  playerSelected = false;
  // Fighter 0 is owned from the start. This has to be stored before updateStats, which reloads the
  // lock state from the store.
  prefs.set_int(keys::composite(keys::kOwnedPrefix, 0), 1);
  prefs.save();
  updateStats(1);
  if (SelectBtn) {
    button_of(*SelectBtn).onClick.add([self] {
      if (self) self->RequestFighterByIndex(0);
    });
  }
  // From here `p` is the opponent's properties, for the P2 panel, until the next updateStats(1)
  // points it back at the fighter on show.
  p = properties_at(LevelManager::Cid);
  if (p) {
    p->chkcars();
    if (P2) P2->updatestats(*p);
  }
}

void customCharacterSelection::on_update() {
  CharacterSelectionScreen::on_update();
  // The arrows follow `id` each frame: with last_index() at 4, id 0 hides the previous arrow, id 4
  // hides the next one, and 1 to 3 show both.
  if (id <= 0) {
    show(preArrow, false);
    show(nextArrow, true);
  } else if (id >= last_index()) {
    show(nextArrow, false);
    show(preArrow, true);
  } else {
    show(preArrow, true);
    show(nextArrow, true);
  }
}

void customCharacterSelection::add_select_action(int fighter, bool for_player_2) {
  if (!SelectBtn) return;
  const wf::Ref<customCharacterSelection> self(this);
  button_of(*SelectBtn).onClick.add([self, fighter, for_player_2] {
    if (!self) return;
    if (for_player_2) {
      self->RequestFighterSelection(fighter, 2);
    } else {
      self->RequestFighterByIndex(fighter);
    }
  });
}

// Only `pl` 1 looks `p` up again from `id`; another value redraws with the `p` already held. The
// coin total is written before the null check, so it stays current even when no fighter has
// properties.
void customCharacterSelection::updateStats(int pl) {
  if (pl == 1) {
    p = properties_at(id);
    if (p) {
      p->chkcars();
      if (P1) P1->updatestats(*p);
    }
  }
  if (totalCoinsText) {
    totalCoinsText->text =
        std::to_string(wf::engine().prefs().get_int(keys::kCoins, keys::kDefaultCoins));
  }
  if (!p) return;
  // Once playerSelected is set, the select button shows even for a locked fighter, and its action
  // chooses for player 2, who needs no ownership.
  if (!p->Locked || playerSelected) {
    show(SelectBtn, true);
    add_select_action(p->CharacterId, playerSelected);
    show(buybtn, false);
  } else {
    show(SelectBtn, false);
    show(buybtn, true);
  }
  if (Price) Price->text = "$ " + std::to_string(p->Price);
}

// An index outside 0 to last_index() changes nothing. `id` and player 1's hover index are set
// together, because the shop reads the first and RequestFighterByIndex compares a tap with the
// second.
void customCharacterSelection::show_fighter_at(int index) {
  if (index < 0 || index > last_index()) return;
  id = index;
  set_hover_index(1, index);
  updateStats(1);
}

// Moves the shop's `id` at once, stopping at 0, and leaves the cursor's own step to cursor_step
// through the flag.
void customCharacterSelection::PreChr() {
  b_left = true;
  if (id > 0) --id;
  updateStats(1);
}

void customCharacterSelection::NextChr() {
  b_right = true;
  if (id < last_index()) ++id;
  updateStats(1);
}

void customCharacterSelection::Select() {
  show_interstitial_ad();
  // Takes effect at the next updateStats, which then builds the select action for player 2.
  playerSelected = true;
}

void customCharacterSelection::Back() {
  // A press while the screen is already closing is ignored, so it cannot start a second screen
  // change.
  if (closing()) return;
  if (customLevelSelection::mode == 1) {
    fight_framework().ShowStageSelection();
  } else {
    fight_framework().ShowMainMenu();
  }
}

void customCharacterSelection::Buy() {
  // Points `p` at the fighter on show and rereads its lock before the price is used.
  updateStats(1);
  show(SelectionControls, false);
  if (!p) return;
  if (rPrice) rPrice->text = std::to_string(p->Price);
  const int coins = wf::engine().prefs().get_int(keys::kCoins, keys::kDefaultCoins);
  // Exactly enough is enough: with a price of 500, 500 coins open the confirm dialog and 499 the
  // no-cash one.
  show(coins < p->Price ? nocashD : confirmD, true);
}

void customCharacterSelection::YesConfirm() {
  show(confirmD, false);
  show(unlockedD, true);
  updateStats(1);
  if (!p) return;
  // Owned and paid for in one save, so no moment leaves one without the other.
  wf::PrefChange purchase(wf::engine().prefs());
  purchase.set_int(keys::composite(keys::kOwnedPrefix, p->CharacterId), 1);
  // The price goes in as a negative amount: 1500 coins less a price of 500 leave 1000, which the
  // label shows.
  const int balance = purchase.add_int(keys::kCoins, keys::kDefaultCoins, -p->Price);
  purchase.commit();
  if (totalCoinsText) totalCoinsText->text = std::to_string(balance);
  // Reads the new ownership back, so the buy button gives way to select.
  updateStats(1);
}

void customCharacterSelection::NoConfirm() {
  show(confirmD, false);
  show(SelectionControls, true);
  show(buybtn, true);
}

void customCharacterSelection::NoCashOk() {
  show(nocashD, false);
  show(SelectionControls, true);
  show(buybtn, true);
}

// Closes the last step of a purchase and brings back the controls that Buy hid; the buy button
// stays hidden, as the fighter is now owned.
void customCharacterSelection::Unlockedoks() {
  show(unlockedD, false);
  show(buybtn, false);
  show(SelectionControls, true);
}

void customCharacterSelection::Add1000Coins() {
  if (!addingCash) start_routine(AddCash(1000));
}

wf::Routine customCharacterSelection::AddCash(int value) {
  wf::PrefStore& prefs = wf::engine().prefs();
  // The coins must be in the store before updateStats, which takes the total from there.
  prefs.add_int(keys::kCoins, keys::kDefaultCoins, value);
  prefs.save();
  // The balance's own "+N" signs the coins, as it does wherever they come from.
  updateStats(1);
  // Nothing is awaited; this statement is what makes the function a coroutine that start_routine
  // can be given.
  co_return;
}

}  // namespace game
