// The fight manager's screens: fades, showing and hiding, the pause
// screen, and the start and end of fights.
#include <algorithm>

#include "canvas_blocks.h"
#include "wf/core/engine.h"
#include "wf/core/log.h"
#include "wf/fight/after_fight.h"
#include "wf/fight/fight_manager.h"
#include "wf/fight/fight_screen.h"

namespace wf::fight {

namespace {
constexpr int kOverlaySortOrder = 1000;
}

const ObjectRef& FightManager::screen_template(ScreenKind kind) const {
  // Static, because the function returns a reference that must outlive the call.
  static const ObjectRef kNone;
  switch (kind) {
    case ScreenKind::intro:
      return introScreen;
    case ScreenKind::main_menu:
      return mainMenuScreen;
    case ScreenKind::options:
      return optionsScreen;
    case ScreenKind::credits:
      return creditsScreen;
    case ScreenKind::versus_menu:
      return versusMenuScreen;
    case ScreenKind::stage_selection:
      return stageSelectionScreen;
    case ScreenKind::character_selection:
      return characterSelectionScreen;
    case ScreenKind::battle_loading:
      return battleLoadingScreen;
    case ScreenKind::fight:
      return fightScreen;
    case ScreenKind::pause:
      return pauseScreen;
    case ScreenKind::results:
      return resultsScreen;
    case ScreenKind::game_over:
      return gameOverScreen;
    case ScreenKind::versus_after_fight:
      return versusAfterFightScreen;
    case ScreenKind::none:
      break;
  }
  return kNone;
}

// --- Showing screens ----------------------------------------------------------

void FightManager::ShowScreen(ScreenKind kind, float fade) {
  // The pause screen is laid over the fight and does not replace it, so it skips the fade and the
  // swap.
  if (kind == ScreenKind::pause) {
    ShowPause();
    return;
  }
  // Checked before anything changes: a missing template leaves the current screen open and a
  // running fade undisturbed.
  if (!screen_template(kind)) {
    log::error("FightManager: no {} screen is declared", screen_kind_name(kind));
    return;
  }
  // A negative fade asks for the default length, while 0 swaps at once.
  if (fade < 0) fade = fadeSeconds;
  // Marked at the start of the fade, not at the swap, so the leaving screens stop reading input
  // while they are still visible.
  if (Screen* leaving = current_.get()) leaving->closing_ = true;
  if (Screen* pause = pause_.get()) pause->closing_ = true;
  // An earlier transition must stop first, or two routines would both set the fade and swap
  // screens.
  wf::engine().stop_routine(transition_);
  transition_ = {};
  if (fade <= 0 || !active_and_enabled()) {
    swap_screen(kind);
    set_fade_alpha(0);
    return;
  }
  transition_ = start_routine(fade_to(kind, fade));
}

bool FightManager::fading() const {
  return wf::engine().routine_running(transition_);
}

// `fade` is the length of one half, so a full change at 0.5 takes about a second: dark, swap,
// clear. If an earlier fade stopped at alpha 0.4, elapsed starts at 0.2 and the dark half needs
// just 0.3 seconds more.
Routine FightManager::fade_to(ScreenKind kind, float fade) {
  // Picks up from wherever an interrupted fade had got to.
  float elapsed = fade_alpha_ * fade;
  while (elapsed + kTimeTolerance < fade) {
    co_await next_frame();
    // Unscaled time keeps the fade moving when game time is slowed or stopped.
    elapsed += wf::engine().time().unscaled_delta();
    set_fade_alpha(elapsed / fade);
  }
  // The loop can end a little short of full, so black is set exactly before the swap is made
  // behind it.
  set_fade_alpha(1);
  swap_screen(kind);
  elapsed = 0;
  while (elapsed + kTimeTolerance < fade) {
    co_await next_frame();
    elapsed += wf::engine().time().unscaled_delta();
    // The new screen takes presses while it fades in: none made during
    // the change is lost.
    set_fade_alpha(1 - elapsed / fade, false);
  }
  set_fade_alpha(0);
}

// Replaces the current screen in one go. The old one is told it is hidden before it is destroyed,
// and current_ is cleared before the new one is made, so a failed make_screen() leaves no screen
// and kind none.
void FightManager::swap_screen(ScreenKind kind) {
  HidePause();
  if (Screen* leaving = current_.get()) {
    leaving->closing_ = true;
    leaving->on_hidden();
    wf::engine().destroy(leaving->object());
  }
  current_.reset();
  current_kind_ = ScreenKind::none;
  if (Screen* shown = make_screen(kind)) {
    // Set before on_shown(), so code run from there that asks the manager for the current screen
    // gets the new one.
    current_ = shown;
    current_kind_ = kind;
    shown->on_shown();
  }
}

// Copies the declared template, so the original stays as it was for the next showing. Returns
// null, after logging, if there is no template or the copy has no Screen; in the second case the
// copy is destroyed so it does not linger.
Screen* FightManager::make_screen(ScreenKind kind) {
  const Object* original = screen_template(kind).get();
  if (original == nullptr) {
    log::error("FightManager: no {} screen is declared", screen_kind_name(kind));
    return nullptr;
  }
  Engine& engine = wf::engine();
  Object& copy = engine.instantiate(*original);
  copy.set_active(true);  // a template may be declared as an inactive object
  Screen* screen = copy.get_component<Screen>();
  if (screen == nullptr) {
    log::error("FightManager: the {} screen \"{}\" has no Screen component", screen_kind_name(kind),
               original->path());
    engine.destroy(copy);
    return nullptr;
  }
  // Set here so that kind_ is already right when the caller runs on_shown().
  screen->kind_ = kind;
  return screen;
}

void FightManager::set_fade_alpha(float alpha, bool blocks) {
  // Must be stored before fade_overlay() is called, which reads it to decide whether an overlay is
  // needed. The value is kept even when there is no overlay to tint.
  fade_alpha_ = std::clamp(alpha, 0.0f, 1.0f);
  ui::Image* overlay = fade_overlay();
  if (overlay == nullptr) return;
  overlay->color.a = fade_alpha_;
  // While the old screen fades out, the overlay takes the pointer: nothing
  // on a screen that is going is pressed.
  overlay->raycastTarget = blocks && fade_alpha_ > 0;
}

ui::Image* FightManager::fade_overlay() {
  if (Object* existing = overlay_.get()) return existing->get_component<ui::Image>();
  // The overlay is made on the first visible fade and reused later. Setting alpha 0 before that
  // creates nothing.
  if (fade_alpha_ <= 0 || !object().active_in_hierarchy()) return nullptr;
  Object& overlay = ui::make_child(object(), "ScreenFade");
  overlay.add_component<ui::Canvas>().sortOrder = kOverlaySortOrder;
  ui::stretch(overlay);
  colour_block(overlay, Color{0, 0, 0, 0});
  overlay_ = &overlay;
  return overlay.get_component<ui::Image>();
}

// --- Pause ------------------------------------------------------------------------

void FightManager::ShowPause() {
  const FightScreen* fight = current_fight();
  // Pausing needs a fight that is neither leaving nor finished, and a second call while paused
  // does nothing.
  if (fight == nullptr || fight->closing() || paused() || fight->finished()) return;
  if (Screen* shown = make_screen(ScreenKind::pause)) {
    pause_ = shown;
    shown->on_shown();
  }
}

void FightManager::HidePause() {
  Screen* pause = pause_.get();
  if (pause == nullptr) return;
  // Cleared before on_hidden(), so a HidePause() reached from there finds nothing and returns
  // instead of hiding the screen twice.
  pause_.reset();
  pause->closing_ = true;
  pause->on_hidden();
  wf::engine().destroy(pause->object());
}

// --- Fights -----------------------------------------------------------------------

FightScreen* FightManager::current_fight() const {
  // The kind stays fight while the pause screen is up, so a paused fight is still found. The cast
  // gives null if the screen's class is not a FightScreen.
  return current_kind_ == ScreenKind::fight ? dynamic_cast<FightScreen*>(current_.get()) : nullptr;
}

// Fills empty choices from the declared lists and keeps those already made. Empty lists leave them
// null, which StartFight() checks for the fighters.
void FightManager::fill_missing_entries() {
  const std::vector<Ref<FighterInfo>>& list = SelectableFighters(gameMode);
  if (!player1 && !list.empty()) {
    log::warning("FightManager: no fighter for player 1; taking \"{}\"", list.front()->fighterName);
    player1 = list.front();
  }
  if (!player2 && !list.empty()) {
    // Avoids a mirror match where it can: with fighters A and B, player 2 gets B if player 1 is A,
    // and A if player 1 is B. With A alone, both get A.
    FighterInfo* other =
        list.size() > 1 && list.front().get() == player1.get() ? list[1].get() : list.front().get();
    log::warning("FightManager: no fighter for player 2; taking \"{}\"", other->fighterName);
    player2 = other;
  }
  if (!selectedStage && !stages.empty()) {
    log::warning("FightManager: no stage chosen; taking \"{}\"", stages.front()->stageName);
    selectedStage = stages.front();
  }
}

std::string FightManager::winner_banner(int winner) const {
  const FighterInfo* won = player_entry(winner);
  if (won == nullptr) return "Draw";
  // 3 - winner is the other player: 1 gives 2, 2 gives 1. If both chose the same fighter, the name
  // alone would not tell who won, hence the wording below.
  const FighterInfo* lost = player_entry(3 - winner);
  if (lost == nullptr || lost->fighterName != won->fighterName) return won->fighterName + " wins";
  // Player 2 is always the computer.
  return (winner == 1 ? "You win (" : "Computer wins (") + won->fighterName + ")";
}

MatchSettings FightManager::match_settings() const {
  MatchSettings s;
  s.rounds = std::max(1, rounds);
  s.round_time = std::max(0.0f, roundTime);
  s.practice = gameMode == GameMode::training;
  // Without a stage or a fighter, the matching defaults of MatchSettings stand.
  if (const StageInfo* stage = selectedStage.get()) s.stage_width = stage->width;
  if (const FighterInfo* f = player1.get()) s.fighters[0] = f->stats();
  if (const FighterInfo* f = player2.get()) s.fighters[1] = f->stats();
  return s;
}

void FightManager::StartFight() {
  fill_missing_entries();
  if (!player1 || !player2) {
    log::error("FightManager: no fighters are declared; back to the main menu");
    ShowMainMenu();
    return;
  }
  ShowScreen(ScreenKind::fight);
}

void FightManager::fight_finished(const FightResult& result) {
  // The result is stored before routing, because route_after_fight() picks its screen from
  // player1WonLastFight.
  last_fight_ = result;
  player1WonLastFight = result.winner == 1;
  roundTimeLeft = result.time_left;
  if (gameMode == GameMode::story && result.winner == 1) {
    // A story win unlocks the beaten fighter if it starts locked; progress moves on by one either
    // way.
    if (const FighterInfo* beaten = player2.get(); beaten != nullptr && beaten->startsLocked) {
      settings_.unlock(wf::engine().prefs(), fighter_index(beaten));
    }
    ++storyProgress;
  }
  if (gameMode == GameMode::training) {
    ShowMainMenu();
    return;
  }
  // A routing component on the manager's own object takes over the choice of the next screen;
  // without one the default route is used.
  if (AfterFightRouting* routing = object().get_component<AfterFightRouting>()) {
    routing->route(*this, fadeSeconds);
  } else {
    route_after_fight(*this, fadeSeconds);
  }
}

void FightManager::SetFightClock(float seconds) {
  if (FightScreen* fight = current_fight()) {
    fight->set_clock(seconds);
  } else {
    log::warning("FightManager.SetFightClock: no fight is running");
  }
}

void FightManager::EndFight(int winner) {
  if (FightScreen* fight = current_fight()) {
    fight->end_now(winner);
  } else {
    log::warning("FightManager.EndFight: no fight is running");
  }
}

// --- After the fight ------------------------------------------------------------

void AfterFightRouting::describe(TypeBuilder<AfterFightRouting>&) {}
WF_REGISTER_COMPONENT(AfterFightRouting);

void AfterFightRouting::route(FightManager& manager, float fade) {
  route_after_fight(manager, fade);
}

void route_after_fight(FightManager& manager, float fade) {
  if (manager.gameMode == GameMode::story) {
    // The flag is true just for winner 1, so a drawn story fight goes to game over like a lost
    // one.
    if (manager.player1WonLastFight) {
      manager.ShowResults(fade);
    } else {
      manager.ShowGameOver(fade);
    }
  } else {
    manager.ShowVersusAfterFight(fade);
  }
}

}  // namespace wf::fight
