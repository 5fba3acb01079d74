#pragma once
// Choosing the fighters. The selectable list is the manager's list for the
// game mode; each entry has a button on a grid (declared in fighterButtons,
// or built under `grid` when none are declared). Each player has a hover
// index, shown by its name, portrait, standing preview and cursor.
//
// The choosing player is player 1 until it has a fighter, then player 2
// (player 1 picks the computer's fighter too), except in story mode, where
// only player 1 chooses. The axes move the choosing player's cursor between
// neighbouring buttons (wrapping as wrapAround says); Enter selects the
// hovered fighter; a button selects its own.
//
// Hooks a game may override: set_hover_index, RequestFighterSelection (the
// selection step every request ends in), RequestFighterByIndex,
// cursor_step, on_confirm and on_selection_complete (the next step).

#include <array>
#include <vector>

#include "wf/fight/fighter_info.h"
#include "wf/fight/puppet.h"
#include "wf/fight/screen.h"
#include "wf/ui/canvas.h"

namespace wf::fight {

class CharacterSelectionScreen : public Screen {
 public:
  WF_COMPONENT_TYPE(CharacterSelectionScreen)
  std::vector<ObjectRef> fighterButtons;  // in selectable-list order
  ObjectRef grid;                         // where buttons are built when none are declared
  int gridColumns = 6;
  vec2 cellSize{110, 110};
  vec2 cellSpacing{12, 12};
  bool wrapAround = true;
  Ref<ui::Label> player1Name;
  Ref<ui::Label> player2Name;
  Ref<ui::Image> player1Portrait;
  Ref<ui::Image> player2Portrait;
  ObjectRef player1Preview;
  ObjectRef player2Preview;
  ObjectRef player1Cursor;
  ObjectRef player2Cursor;
  // How far each cursor's rectangle stands out of its cell (negative: inside),
  // before its outline is drawn around it.
  float player1CursorOutset = 8;
  float player2CursorOutset = 8;
  ClipName selectSound;
  ClipName moveSound;
  // Between the last selection and the stage-selection screen.
  float delayBeforeStageSelection = 0.8f;

  // The fighters offered, set when shown.
  std::vector<Ref<FighterInfo>> selectable;

  void on_shown() override;
  void on_navigation_step() override;
  void on_confirm() override;

  int hover_index(int player) const;
  virtual void set_hover_index(int player, int index);
  // The selection step: nothing while closing or once both are chosen; an
  // index below 0 deselects the player; an index past the list does
  // nothing; a player without a fighter gets the one at `index` (hovered,
  // with the select sound and the fighter's own sound); once player 1 has a
  // fighter and player 2 too (or the mode is story), the next step runs.
  virtual void RequestFighterSelection(int index, int player);
  // For the choosing player.
  virtual void RequestFighterByIndex(int index);
  // The cursor step for `player`, once per navigation step.
  virtual void cursor_step(int player);
  // Story mode: the fight; otherwise the stage selection after
  // delayBeforeStageSelection seconds.
  virtual void on_selection_complete();
  void SelectHovered() { on_confirm(); }

  // 1 or 2, or 0 when nobody chooses any more.
  int choosing_player() const;
  bool selection_complete() const { return complete_; }

 protected:
  // Moves `player`'s cursor to the neighbouring button in `direction`.
  void move_cursor(int player, vec2 direction);
  // Shows `entry` as `player`'s: name, portrait, preview.
  void show_fighter(int player, const FighterInfo* entry);

 private:
  void build_grid();
  void place_cursor(int player);

  std::array<int, 2> hover_{0, 0};
  std::array<FighterPuppet, 2> previews_;
  bool complete_ = false;
};

}  // namespace wf::fight
