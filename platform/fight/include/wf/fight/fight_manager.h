#pragma once
// The fight framework's one object per process: its configuration (fighter
// and stage lists, round time, rounds per fight, screen fade, game mode, the
// players' fighters, the stage), its screens and the flow between them, the
// delayed-action queue, and the music and sound channels.
//
// It lives on a scene object that is kept across scene loads; a manager
// arriving with a later scene removes itself, unless the kept one has lost
// its screen templates (their scene is gone), in which case the newcomer
// replaces it. Game code reaches it through FightManager::instance().
//
// Screens are templates in the scene, one field per kind (see screen.h).
// Showing one fades the current screen out over the fade time (a
// full-canvas overlay whose alpha ramps), takes it away, makes a fresh copy
// of the next one and fades that in over the same time. A fade of 0 switches
// at once; a negative fade means the configured fadeSeconds.
//
// Player 2 is always the computer. Player numbers are 1 and 2.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "wf/core/component.h"
#include "wf/core/reflect.h"
#include "wf/fight/audio.h"
#include "wf/fight/computer_player.h"
#include "wf/fight/delayed_actions.h"
#include "wf/fight/fighter_info.h"
#include "wf/fight/game_mode.h"
#include "wf/fight/match.h"
#include "wf/fight/screen.h"
#include "wf/fight/settings.h"
#include "wf/fight/stage_info.h"

namespace wf::fight {

class FightScreen;

inline constexpr float kScreenFade = -1;

struct FightResult {
  int winner = 0;  // 1, 2, or 0 for a draw
  float time_left = 0;
  std::vector<RoundRecord> rounds;
};

class FightManager : public Component {
 public:
  WF_COMPONENT_TYPE(FightManager)
  // The kept manager, or null.
  static FightManager* instance();
  // The way back into the menus from a scene of their own (the window
  // toolkit's Back goes to Options): the next manager to start shows `kind`
  // first, once, instead of its startScreen.
  static void StartNextAt(ScreenKind kind);

  // --- Configuration (scene fields) -------------------------------------
  std::vector<Ref<FighterInfo>> fighters;
  // The selectable lists of the modes; an empty one means every fighter.
  std::vector<Ref<FighterInfo>> storyFighters;
  std::vector<Ref<FighterInfo>> versusFighters;
  std::vector<Ref<FighterInfo>> trainingFighters;
  std::vector<Ref<StageInfo>> stages;
  float roundTime = 60;  // time limit per round, seconds
  int rounds = 3;        // rounds per fight
  float fadeSeconds = 0.5f;
  GameMode gameMode = GameMode::none;
  Ref<StageInfo> selectedStage;
  Ref<FighterInfo> player1;
  Ref<FighterInfo> player2;
  bool player1WonLastFight = false;
  float roundTimeLeft = 0;
  // The computer's difficulty; the scene's value is the default until
  // "DifficultyLevel" is stored.
  int difficulty = kNormalDifficulty;
  // Opponents beaten in a row in story mode.
  int storyProgress = 0;
  ScreenKind startScreen = ScreenKind::main_menu;

  ObjectRef introScreen;
  ObjectRef mainMenuScreen;
  ObjectRef optionsScreen;
  ObjectRef creditsScreen;
  ObjectRef versusMenuScreen;
  ObjectRef stageSelectionScreen;
  ObjectRef characterSelectionScreen;
  ObjectRef battleLoadingScreen;
  ObjectRef fightScreen;
  ObjectRef pauseScreen;
  ObjectRef resultsScreen;
  ObjectRef gameOverScreen;
  ObjectRef versusAfterFightScreen;

  // --- Screens ------------------------------------------------------------
  void ShowScreen(ScreenKind kind, float fade = kScreenFade);
  void ShowIntro(float fade = kScreenFade) { ShowScreen(ScreenKind::intro, fade); }
  void ShowMainMenu(float fade = kScreenFade) { ShowScreen(ScreenKind::main_menu, fade); }
  void ShowOptions(float fade = kScreenFade) { ShowScreen(ScreenKind::options, fade); }
  void ShowCredits(float fade = kScreenFade) { ShowScreen(ScreenKind::credits, fade); }
  void ShowVersusMenu(float fade = kScreenFade) { ShowScreen(ScreenKind::versus_menu, fade); }
  void ShowStageSelection(float fade = kScreenFade) {
    ShowScreen(ScreenKind::stage_selection, fade);
  }
  void ShowCharacterSelection(float fade = kScreenFade) {
    ShowScreen(ScreenKind::character_selection, fade);
  }
  void ShowBattleLoading(float fade = kScreenFade) { ShowScreen(ScreenKind::battle_loading, fade); }
  void ShowResults(float fade = kScreenFade) { ShowScreen(ScreenKind::results, fade); }
  void ShowGameOver(float fade = kScreenFade) { ShowScreen(ScreenKind::game_over, fade); }
  void ShowVersusAfterFight(float fade = kScreenFade) {
    ShowScreen(ScreenKind::versus_after_fight, fade);
  }

  Screen* current_screen() const { return current_.get(); }
  ScreenKind current_screen_kind() const { return current_ ? current_kind_ : ScreenKind::none; }
  bool fading() const;
  float fade_alpha() const { return fade_alpha_; }

  // The pause screen, over a running fight.
  void ShowPause();
  void HidePause();
  bool paused() const { return static_cast<bool>(pause_); }
  Screen* pause_screen() const { return pause_.get(); }

  // --- Modes ----------------------------------------------------------------
  // Player 2 the computer, story progress reset, game mode versus, then the
  // stage-selection screen.
  void StartCampaign();
  // The framework's own story: player 1 picks, then faces the story list.
  void StartStoryMode();
  // These set up their mode and show the character-selection screen.
  void StartPlayerVersusComputer();
  void StartPractice();
  // The fight with the configured fighters, through battle loading. In
  // story mode an empty player 2 or stage is filled from the story list.
  void BeginCampaignFight(float fade = kScreenFade);

  // --- Fighters and stages --------------------------------------------------
  // `entry` may be null (no fighter).
  void AssignFighter(int player, const FighterInfo* entry);
  void AssignStage(const StageInfo* entry);
  // The list for story, for training, or else for versus.
  const std::vector<Ref<FighterInfo>>& SelectableFighters(GameMode mode) const;
  FighterInfo* player_entry(int player) const;
  // The banner for a fight won by `winner` (1, 2, or 0 for a draw): "Wolf
  // wins", or in a mirror fight, where the name alone says nothing, the side
  // too: "You win (Wolf)" or "Computer wins (Wolf)".
  std::string winner_banner(int winner) const;
  // Index in `fighters`, or -1.
  int fighter_index(const FighterInfo* entry) const;
  // Locked by the framework's own unlocks (see FighterInfo::startsLocked).
  bool fighter_locked(GameMode mode, const FighterInfo* entry) const;

  // --- Fights -----------------------------------------------------------------
  float RoundTimeLeft() const { return roundTimeLeft; }
  // Shows the fight screen, whose fight uses the configured fighters, stage
  // and rounds. Battle loading calls it.
  void StartFight();
  // The fight screen reports its end here; this runs the after-fight step.
  void fight_finished(const FightResult& result);
  const FightResult& last_fight() const { return last_fight_; }
  FightScreen* current_fight() const;
  MatchSettings match_settings() const;
  // For tests and demos: the running round's clock, and ending the running
  // fight at once with `winner` (1, 2, or 0 for a draw) and the clock as it is.
  void SetFightClock(float seconds);
  void EndFight(int winner);

  // --- Delayed actions ----------------------------------------------------------
  // Runs `action` once, `seconds` of game time from now, on the main thread.
  void DelayAction(std::function<void()> action, float seconds);

  // --- Audio and settings -------------------------------------------------------
  void PlayScreenMusic(const ClipName& clip);
  void PlayScreenSound(const ClipName& clip);
  // Stops the sound effects; the music plays on.
  void StopAllSounds();
  const FightSettings& settings() const { return settings_; }
  void SetMusicEnabled(bool on);
  void SetMusicVolume(float volume);
  void SetSoundsEnabled(bool on);
  void SetSoundsVolume(float volume);
  void SetDifficulty(int level);
  // The computer of the coming fights plays `profile` (a campaign level's
  // own settings) instead of the difficulty's; nullopt returns to the difficulty.
  void SetComputerProfile(std::optional<ComputerProfile> profile) { computer_profile_ = profile; }
  ComputerProfile computer_profile() const;

  void on_create() override;
  void on_start() override;
  void on_update() override;
  void on_destroy() override;

 private:
  int background_listener_ = 0;
  std::optional<ComputerProfile> computer_profile_;
  const ObjectRef& screen_template(ScreenKind kind) const;
  bool has_screens() const;
  Screen* make_screen(ScreenKind kind);
  void swap_screen(ScreenKind kind);
  Routine fade_to(ScreenKind kind, float fade);
  // `blocks`: the overlay takes the pointer (and so the keyboard's reach).
  void set_fade_alpha(float alpha, bool blocks = true);
  ui::Image* fade_overlay();
  FighterInfo* story_opponent() const;
  void fill_missing_entries();

  bool duplicate_ = false;
  Ref<Screen> current_;
  ScreenKind current_kind_ = ScreenKind::none;
  Ref<Screen> pause_;
  RoutineHandle transition_;
  ObjectRef overlay_;
  float fade_alpha_ = 0;
  DelayedActions delayed_;
  FightSettings settings_;
  std::string music_clip_;  // the music asked for last, kept while music is off
  FightResult last_fight_;
};

}  // namespace wf::fight
