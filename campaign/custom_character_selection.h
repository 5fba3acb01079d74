#pragma once
// The character-selection screen as the campaign uses it, and its fighter
// shop. The opponent is preassigned from the chosen level and only player 1
// chooses; locked fighters are refused for player 1. The shop browses the
// selectable list one fighter at a time (moving player 1's cursor in step
// through one-shot requests), shows price, ownership and stats, buys locked
// fighters with coins after a confirmation, and adds coins.

#include "campaign/character_properties.h"
#include "campaign/player_stats_display.h"
#include "wf/core/reflect.h"
#include "wf/core/routine.h"
#include "wf/fight/character_selection_screen.h"
#include "wf/ui/canvas.h"

namespace game {

class customCharacterSelection : public wf::fight::CharacterSelectionScreen {
 public:
  WF_COMPONENT_TYPE(customCharacterSelection)

  // One-shot requests to move player 1's cursor, consumed by the next cursor step.
  static bool b_left;
  static bool b_right;

  wf::Ref<wf::ui::Label> totalCoinsText;
  wf::Ref<wf::ui::Label> Price;
  wf::Ref<wf::ui::Label> rPrice;
  wf::ObjectRef buybtn;
  wf::ObjectRef SelectionControls;
  wf::ObjectRef SelectBtn;
  wf::ObjectRef nocashD;
  wf::ObjectRef confirmD;
  wf::ObjectRef unlockedD;
  bool playerSelected = false;
  wf::ObjectRef preArrow;
  wf::ObjectRef nextArrow;
  int id = 0;
  wf::ObjectRef selectionPanel;
  wf::ObjectRef highlightpanel;
  wf::ObjectRef highlightedGoBtn;
  bool showpanel = false;
  bool addingCash = false;
  wf::Ref<CharacterProperties> p;
  wf::Ref<PlayerStatsDisplay> P1;
  wf::Ref<PlayerStatsDisplay> P2;

  void on_start() override;
  void on_update() override;
  void updateStats(int pl);
  void PreChr();
  void NextChr();
  void Select();
  void Buy();
  void YesConfirm();
  void NoConfirm();
  void NoCashOk();
  void Unlockedoks();
  void Add1000Coins();
  // The screen's back button: the level cards in the campaign, else the main menu.
  void Back();
  wf::Routine AddCash(int value);

  void on_shown() override;
  void set_hover_index(int player, int index) override;
  void RequestFighterSelection(int index, int player) override;
  void RequestFighterByIndex(int index) override;
  void on_confirm() override;
  void cursor_step(int player) override;
  void on_selection_complete() override;

 private:
  // Whether `index` names a fighter of the selectable list that the player does not own.
  bool locked_for_player_1(int index) const;
  // The properties of selectable entry `index`, or null.
  CharacterProperties* properties_at(int index) const;
  int last_index() const { return static_cast<int>(selectable.size()) - 1; }
  // Player 1's cursor, the shop's browsing place and the stats on `index`.
  void show_fighter_at(int index);
  // Adds an action to the select button that asks for `fighter` when pressed.
  void add_select_action(int fighter, bool for_player_2);
};

}  // namespace game
