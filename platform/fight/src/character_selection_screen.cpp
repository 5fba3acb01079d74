/*
 * Lets one or two fighters be chosen from a grid and passes the choice to the fight manager.
 * Navigation steps move the cursor of the player whose turn it is, and confirming or clicking a
 * cell ends in RequestFighterSelection, which checks the choice and assigns it. Whose turn it is
 * isn't stored here: it follows from which of the manager's player slots are still empty. Once the
 * slots the mode needs are filled, complete_ shuts out further input and the flow moves on to the
 * campaign fight or to stage selection.
 */
#include "wf/fight/character_selection_screen.h"

#include <algorithm>

#include "canvas_blocks.h"
#include "wf/core/log.h"
#include "wf/fight/fight_manager.h"
#include "wf/fight/grid_navigation.h"

namespace wf::fight {

void CharacterSelectionScreen::describe(TypeBuilder<CharacterSelectionScreen>& t) {
  t.inherit<Screen>();
  t.field("fighterButtons", &CharacterSelectionScreen::fighterButtons);
  t.field("grid", &CharacterSelectionScreen::grid);
  t.field("gridColumns", &CharacterSelectionScreen::gridColumns);
  t.field("cellSize", &CharacterSelectionScreen::cellSize);
  t.field("cellSpacing", &CharacterSelectionScreen::cellSpacing);
  t.field("wrapAround", &CharacterSelectionScreen::wrapAround);
  t.field("player1Name", &CharacterSelectionScreen::player1Name);
  t.field("player2Name", &CharacterSelectionScreen::player2Name);
  t.field("player1Portrait", &CharacterSelectionScreen::player1Portrait);
  t.field("player2Portrait", &CharacterSelectionScreen::player2Portrait);
  t.field("player1Preview", &CharacterSelectionScreen::player1Preview);
  t.field("player2Preview", &CharacterSelectionScreen::player2Preview);
  t.field("player1Cursor", &CharacterSelectionScreen::player1Cursor);
  t.field("player2Cursor", &CharacterSelectionScreen::player2Cursor);
  t.field("player1CursorOutset", &CharacterSelectionScreen::player1CursorOutset);
  t.field("player2CursorOutset", &CharacterSelectionScreen::player2CursorOutset);
  t.field("selectSound", &CharacterSelectionScreen::selectSound);
  t.field("moveSound", &CharacterSelectionScreen::moveSound);
  t.field("delayBeforeStageSelection", &CharacterSelectionScreen::delayBeforeStageSelection);
  t.method("RequestFighterByIndex", &CharacterSelectionScreen::RequestFighterByIndex);
  t.method("SelectHovered", &CharacterSelectionScreen::SelectHovered);
}
WF_REGISTER_COMPONENT(CharacterSelectionScreen);

void CharacterSelectionScreen::on_shown() {
  Screen::on_shown();
  // The same screen can be shown again, so the mark left by an earlier selection is cleared.
  complete_ = false;
  FightManager* m = manager();
  if (m == nullptr) return;
  selectable = m->SelectableFighters(m->gameMode);
  // Both slots must be empty here, because choosing_player takes a filled slot as a choice already
  // made.
  m->AssignFighter(1, nullptr);
  m->AssignFighter(2, nullptr);
  build_grid();
  const std::array<Object*, 2> previews{player1Preview.get(), player2Preview.get()};
  for (int p = 0; p < 2; ++p) {
    // A preview figure is built once and reused at later showings.
    if (previews[p] != nullptr && !previews_[p].built())
      previews_[p].build(*previews[p], "Figure", {0.5f, 0});
  }
  run_standard_shown_steps();
  // The cursors attach to buttons, so this comes after build_grid. Player 2 starts on the second
  // fighter, or shares the first when there is only one.
  set_hover_index(1, 0);
  set_hover_index(2, selectable.size() > 1 ? 1 : 0);
}

// Cells are made only when fighterButtons is empty. That keeps buttons laid out beforehand, and
// also stops a second showing from adding the grid again.
void CharacterSelectionScreen::build_grid() {
  Object* parent = grid.get();
  if (!fighterButtons.empty() || parent == nullptr) return;
  const int columns = std::max(1, gridColumns);
  for (std::size_t i = 0; i < selectable.size(); ++i) {
    const FighterInfo* fighter = selectable[i].get();
    Object& cell = ui::make_child(*parent, "Fighter" + std::to_string(i));
    // Cells fill row by row from the top left: with 4 columns, fighter 5 lands in column 1, row 1.
    // For cells of 100 with spacing 10 that is x 110 and y -110, negative because y points up.
    const int column = static_cast<int>(i) % columns;
    const int row = static_cast<int>(i) / columns;
    ui::pin(cell, {0, 1}, {0, 1},
            {static_cast<float>(column) * (cellSize.x + cellSpacing.x),
             -static_cast<float>(row) * (cellSize.y + cellSpacing.y)},
            cellSize)
        .minDp = ui::kThumbDp;
    ui::Image& image = cell.add_component<ui::Image>();
    if (fighter != nullptr) {
      image.picture = fighter->portrait;
      image.color = fighter->portrait.empty() ? fighter->color : Color{};
    }
    ui::Button& button = cell.add_component<ui::Button>();
    // The handler keeps a Ref and its own copy of the index, so a click does nothing once the
    // screen is gone.
    const Ref<CharacterSelectionScreen> self(this);
    const int index = static_cast<int>(i);
    button.onClick.add([self, index] {
      if (CharacterSelectionScreen* screen = self.get()) screen->RequestFighterByIndex(index);
    });
    fighterButtons.push_back(&cell);
  }
}

int CharacterSelectionScreen::hover_index(int player) const {
  return player == 1 || player == 2 ? hover_[static_cast<std::size_t>(player - 1)] : -1;
}

void CharacterSelectionScreen::set_hover_index(int player, int index) {
  // An empty list has to be turned away before the clamp, whose upper bound would otherwise be -1,
  // below its lower one.
  if ((player != 1 && player != 2) || selectable.empty()) return;
  index = std::clamp(index, 0, static_cast<int>(selectable.size()) - 1);
  hover_[static_cast<std::size_t>(player - 1)] = index;
  show_fighter(player, selectable[static_cast<std::size_t>(index)].get());
  place_cursor(player);
}

void CharacterSelectionScreen::show_fighter(int player, const FighterInfo* entry) {
  if (entry == nullptr || (player != 1 && player != 2)) return;
  const std::size_t p = static_cast<std::size_t>(player - 1);
  if (ui::Label* label = (player == 1 ? player1Name : player2Name).get())
    label->text = entry->fighterName;
  if (ui::Image* portrait = (player == 1 ? player1Portrait : player2Portrait).get()) {
    portrait->picture = entry->portrait;
    portrait->color = entry->portrait.empty() ? entry->color : Color{};
  }
  if (previews_[p].built()) {
    previews_[p].set_look(*entry);
    previews_[p].pose_standing(player == 1 ? 1 : -1);
  }
}

// The cursor becomes a child of the hovered button and stretches over it, so it takes on the
// button's place and size. An outset of 6 makes it 12 wider and 12 taller than the button.
void CharacterSelectionScreen::place_cursor(int player) {
  Object* cursor = (player == 1 ? player1Cursor : player2Cursor).get();
  const int index = hover_index(player);
  if (cursor == nullptr || index < 0 || index >= static_cast<int>(fighterButtons.size())) return;
  Object* button = fighterButtons[static_cast<std::size_t>(index)].get();
  if (button == nullptr) return;
  cursor->transform().set_parent(&button->transform(), false);
  const float outset = player == 1 ? player1CursorOutset : player2CursorOutset;
  ui::stretch(*cursor).sizeDelta = {outset * 2, outset * 2};
}

// Returns 0 when nobody is to choose. In story mode that is so as soon as player 1 has a fighter,
// since the opponent is picked by the manager.
int CharacterSelectionScreen::choosing_player() const {
  const FightManager* m = manager();
  if (m == nullptr || complete_) return 0;
  if (!m->player1) return 1;
  if (!m->player2 && m->gameMode != GameMode::story) return 2;
  return 0;
}

void CharacterSelectionScreen::on_navigation_step() {
  if (const int player = choosing_player(); player != 0) cursor_step(player);
}

void CharacterSelectionScreen::cursor_step(int player) {
  // When both directions are pressed in one step, the horizontal one wins.
  if (horizontal_press() != 0) {
    move_cursor(player, {static_cast<float>(horizontal_press()), 0});
  } else if (vertical_press() != 0) {
    move_cursor(player, {0, static_cast<float>(vertical_press())});
  }
}

void CharacterSelectionScreen::move_cursor(int player, vec2 direction) {
  // Buttons may be laid out by hand and differ in number from the fighters, so only indexes valid
  // in both lists take part.
  const int count =
      std::min(static_cast<int>(fighterButtons.size()), static_cast<int>(selectable.size()));
  std::vector<ui::Rect> cells;
  for (int i = 0; i < count; ++i) {
    const Object* button = fighterButtons[static_cast<std::size_t>(i)].get();
    // A missing button still adds an empty rectangle, which keeps each cell's position equal to
    // its fighter's index.
    cells.push_back(button != nullptr ? ui::canvas_rect(*button) : ui::Rect{});
  }
  const std::optional<int> next = grid_neighbour(cells, hover_index(player), direction, wrapAround);
  if (!next) return;
  set_hover_index(player, *next);
  if (FightManager* m = manager()) m->PlayScreenSound(moveSound);
}

void CharacterSelectionScreen::on_confirm() {
  if (const int player = choosing_player(); player != 0)
    RequestFighterSelection(hover_index(player), player);
}

// A click carries no player number, so it counts for the first player who still lacks a fighter.
void CharacterSelectionScreen::RequestFighterByIndex(int index) {
  const FightManager* m = manager();
  if (m == nullptr) return;
  if (!m->player1) {
    RequestFighterSelection(index, 1);
  } else if (!m->player2 && m->gameMode != GameMode::story) {
    RequestFighterSelection(index, 2);
  }
}

void CharacterSelectionScreen::RequestFighterSelection(int index, int player) {
  FightManager* m = manager();
  if (m == nullptr || closing() || complete_) return;
  if (player != 1 && player != 2) {
    log::warning("CharacterSelectionScreen: there is no player {}", player);
    return;
  }
  // A negative index takes the player's choice back, which makes it that player's turn again.
  if (index < 0) {
    m->AssignFighter(player, nullptr);
    return;
  }
  if (index >= static_cast<int>(selectable.size())) return;
  FighterInfo* fighter = selectable[static_cast<std::size_t>(index)].get();
  if (fighter == nullptr) return;
  // A fighter already assigned is not replaced, but the completion check below still runs.
  if (m->player_entry(player) == nullptr) {
    if (m->fighter_locked(m->gameMode, fighter)) {
      log::info("{} is locked", fighter->fighterName);
      return;
    }
    // A click can pick a cell the cursor is not on, so the cursor and the preview are moved there
    // first.
    set_hover_index(player, index);
    m->PlayScreenSound(selectSound);
    m->PlayScreenSound(fighter->selectionSound);
    m->AssignFighter(player, fighter);
  }
  if (m->player1 && (m->player2 || m->gameMode == GameMode::story)) {
    // Set before the next step begins, so presses during the delay can't change the fighters or
    // complete the selection twice.
    complete_ = true;
    on_selection_complete();
  }
}

void CharacterSelectionScreen::on_selection_complete() {
  FightManager* m = manager();
  if (m == nullptr) return;
  if (m->gameMode == GameMode::story) {
    m->BeginCampaignFight();
    return;
  }
  const Ref<CharacterSelectionScreen> self(this);
  m->DelayAction(
      [self] {
        // The manager is looked up again when the delay ends, because the one that queued the
        // action may have been replaced by then.
        FightManager* later = FightManager::instance();
        if (self && !self->closing() && later != nullptr) later->ShowStageSelection();
      },
      delayBeforeStageSelection);
}

}  // namespace wf::fight
