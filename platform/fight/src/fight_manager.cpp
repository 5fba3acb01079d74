// The fight manager's configuration, modes, lists, delays and audio.
#include "wf/fight/fight_manager.h"

#include <algorithm>

#include "wf/core/engine.h"
#include "wf/core/log.h"
#include "wf/core/single_instance.h"
#include "wf/fight/after_fight.h"
#include "wf/fight/fight_screen.h"

namespace wf::fight {

namespace {
// The manager that instance() hands out; claimed in on_create and released in on_destroy.
Ref<FightManager> g_instance;
// Kept outside the manager so that it can be set before the manager that uses it has started.
ScreenKind g_next_start = ScreenKind::none;
}  // namespace

// Makes the settings and actions known to the engine by name. Working state such as settings_,
// delayed_ and duplicate_ is left out.
void FightManager::describe(TypeBuilder<FightManager>& t) {
  t.field("fighters", &FightManager::fighters);
  t.field("storyFighters", &FightManager::storyFighters);
  t.field("versusFighters", &FightManager::versusFighters);
  t.field("trainingFighters", &FightManager::trainingFighters);
  t.field("stages", &FightManager::stages);
  t.field("roundTime", &FightManager::roundTime);
  t.field("rounds", &FightManager::rounds);
  t.field("fadeSeconds", &FightManager::fadeSeconds);
  t.field("gameMode", &FightManager::gameMode);
  t.field("selectedStage", &FightManager::selectedStage);
  t.field("player1", &FightManager::player1);
  t.field("player2", &FightManager::player2);
  t.field("player1WonLastFight", &FightManager::player1WonLastFight);
  t.field("roundTimeLeft", &FightManager::roundTimeLeft);
  t.field("difficulty", &FightManager::difficulty);
  t.field("storyProgress", &FightManager::storyProgress);
  t.field("startScreen", &FightManager::startScreen);
  t.field("introScreen", &FightManager::introScreen);
  t.field("mainMenuScreen", &FightManager::mainMenuScreen);
  t.field("optionsScreen", &FightManager::optionsScreen);
  t.field("creditsScreen", &FightManager::creditsScreen);
  t.field("versusMenuScreen", &FightManager::versusMenuScreen);
  t.field("stageSelectionScreen", &FightManager::stageSelectionScreen);
  t.field("characterSelectionScreen", &FightManager::characterSelectionScreen);
  t.field("battleLoadingScreen", &FightManager::battleLoadingScreen);
  t.field("fightScreen", &FightManager::fightScreen);
  t.field("pauseScreen", &FightManager::pauseScreen);
  t.field("resultsScreen", &FightManager::resultsScreen);
  t.field("gameOverScreen", &FightManager::gameOverScreen);
  t.field("versusAfterFightScreen", &FightManager::versusAfterFightScreen);

  t.method("ShowIntro", &FightManager::ShowIntro);
  t.method("ShowMainMenu", &FightManager::ShowMainMenu);
  t.method("ShowOptions", &FightManager::ShowOptions);
  t.method("ShowCredits", &FightManager::ShowCredits);
  t.method("ShowVersusMenu", &FightManager::ShowVersusMenu);
  t.method("ShowStageSelection", &FightManager::ShowStageSelection);
  t.method("ShowCharacterSelection", &FightManager::ShowCharacterSelection);
  t.method("ShowBattleLoading", &FightManager::ShowBattleLoading);
  t.method("ShowResults", &FightManager::ShowResults);
  t.method("ShowGameOver", &FightManager::ShowGameOver);
  t.method("ShowVersusAfterFight", &FightManager::ShowVersusAfterFight);
  t.method("ShowPause", &FightManager::ShowPause);
  t.method("HidePause", &FightManager::HidePause);
  t.method("StartCampaign", &FightManager::StartCampaign);
  t.method("StartStoryMode", &FightManager::StartStoryMode);
  t.method("StartPlayerVersusComputer", &FightManager::StartPlayerVersusComputer);
  t.method("StartPractice", &FightManager::StartPractice);
  t.method("BeginCampaignFight", &FightManager::BeginCampaignFight);
  t.method("StartFight", &FightManager::StartFight);
  t.method("SetFightClock", &FightManager::SetFightClock);
  t.method("EndFight", &FightManager::EndFight);
  t.method("SetMusicEnabled", &FightManager::SetMusicEnabled);
  t.method("SetMusicVolume", &FightManager::SetMusicVolume);
  t.method("SetSoundsEnabled", &FightManager::SetSoundsEnabled);
  t.method("SetSoundsVolume", &FightManager::SetSoundsVolume);
  t.method("SetDifficulty", &FightManager::SetDifficulty);
}
WF_REGISTER_COMPONENT(FightManager);

// Checks for the engine first, so the reference is not followed once the engine is gone. Callers
// must be ready for null.
FightManager* FightManager::instance() {
  return Engine::exists() ? g_instance.get() : nullptr;
}

// Holds for one start only: the next manager to run on_start uses it in place of its own
// startScreen and clears it.
void FightManager::StartNextAt(ScreenKind kind) {
  g_next_start = kind;
}

// --- Life cycle -------------------------------------------------------------

void FightManager::on_create() {
  Engine& engine = wf::engine();
  // Normally the older manager stays and the newcomer is the duplicate. An older one with no
  // screen templates left can show nothing, so here the roles are swapped.
  if (FightManager* kept = instance(); kept != nullptr && kept != this && !kept->has_screens()) {
    log::info("FightManager: \"{}\" replaces \"{}\", whose screens are gone", object().path(),
              kept->object().path());
    kept->duplicate_ = true;  // no longer the instance
    engine.destroy(kept->object());
    // The slot must be empty before keep_single_instance runs, or this manager would be turned
    // away as the second one.
    g_instance.reset();
  }
  // A duplicate stops here without reading settings, and on_start and on_destroy check the flag so
  // that it neither shows a screen nor clears the slot.
  if (!keep_single_instance(g_instance, *this)) {
    duplicate_ = true;
    return;
  }
  // The difficulty set on the component goes in, and the one the settings arrive at comes back, so
  // the two agree from here on.
  settings_ = FightSettings::read(engine.prefs(), difficulty);
  difficulty = settings_.difficulty;
}

void FightManager::on_start() {
  if (duplicate_) return;
  // A fight the app leaves comes back paused, with its pause menu.
  background_listener_ = wf::engine().add_background_listener([](bool in_background) {
    // Looks the manager up on each call instead of capturing this, so a replaced manager is not
    // touched.
    FightManager* m = instance();
    if (in_background && m != nullptr && m->current_fight() != nullptr && !m->paused()) {
      m->ShowPause();
    }
  });
  const ScreenKind first = g_next_start != ScreenKind::none ? g_next_start : startScreen;
  g_next_start = ScreenKind::none;
  // A screen that is already showing wins over the start screen; the one-time request has been
  // used up by then all the same.
  if (current_ || first == ScreenKind::none) return;
  ShowScreen(first, 0);
}

void FightManager::on_update() {
  const Engine& engine = wf::engine();
  delayed_.run_due(engine.time().since_start(), engine.time().frame_count());
}

void FightManager::on_destroy() {
  // Zero means no listener was added, as with a duplicate or a manager that never started.
  if (background_listener_ != 0) wf::engine().remove_background_listener(background_listener_);
  // A replaced manager may be destroyed after its successor has taken the slot, so only the
  // current holder may clear it.
  if (!duplicate_ && g_instance.get() == this) g_instance.reset();
}

// One template of any listed kind is enough. A new kind of screen has to be added to this list, or
// a manager holding only that one would count as empty and be replaced.
bool FightManager::has_screens() const {
  for (ScreenKind kind :
       {ScreenKind::intro, ScreenKind::main_menu, ScreenKind::options, ScreenKind::credits,
        ScreenKind::versus_menu, ScreenKind::stage_selection, ScreenKind::character_selection,
        ScreenKind::battle_loading, ScreenKind::fight, ScreenKind::pause, ScreenKind::results,
        ScreenKind::game_over, ScreenKind::versus_after_fight}) {
    if (screen_template(kind)) return true;
  }
  return false;
}

// --- Modes -------------------------------------------------------------------

void FightManager::StartCampaign() {
  storyProgress = 0;
  // The campaign runs as versus mode, so it uses the versus list and versus unlocks, and
  // BeginCampaignFight fills in nothing for it.
  gameMode = GameMode::versus;
  ShowStageSelection();
}

void FightManager::StartStoryMode() {
  storyProgress = 0;
  gameMode = GameMode::story;
  // Earlier choices are cleared because BeginCampaignFight picks an opponent and a stage only
  // where none is set.
  AssignFighter(1, nullptr);
  AssignFighter(2, nullptr);
  AssignStage(nullptr);
  ShowCharacterSelection();
}

void FightManager::StartPlayerVersusComputer() {
  // Fighters and stage from an earlier fight stay assigned until a selection replaces them.
  gameMode = GameMode::versus;
  ShowCharacterSelection();
}

void FightManager::StartPractice() {
  gameMode = GameMode::training;
  ShowCharacterSelection();
}

// Fills the gaps of a story fight before loading; anything already chosen is kept.
void FightManager::BeginCampaignFight(float fade) {
  if (gameMode == GameMode::story) {
    if (!player2) AssignFighter(2, story_opponent());
    if (!selectedStage && !stages.empty()) {
      // Progress wraps round the list: with 3 stages, progress 4 gives index 1.
      AssignStage(stages[static_cast<std::size_t>(storyProgress) % stages.size()].get());
    }
  }
  ShowBattleLoading(fade);
}

// Walks through the story fighters other than player 1 in list order, starting over at the end:
// with 4 of them, progress 5 gives index 1.
FighterInfo* FightManager::story_opponent() const {
  const std::vector<Ref<FighterInfo>>& list = SelectableFighters(GameMode::story);
  std::vector<FighterInfo*> others;
  for (const Ref<FighterInfo>& f : list) {
    if (f && f.get() != player1.get()) others.push_back(f.get());
  }
  // With nobody else to meet, player 1 faces a copy of itself. The result is null if player 1 is
  // not chosen either.
  if (others.empty()) return player1.get();
  return others[static_cast<std::size_t>(storyProgress) % others.size()];
}

// --- Fighters and stages -------------------------------------------------------

void FightManager::AssignFighter(int player, const FighterInfo* entry) {
  // A null entry clears the player's choice. Any number but 1 or 2 changes nothing and is only
  // logged.
  if (player == 1) {
    player1 = entry;
  } else if (player == 2) {
    player2 = entry;
  } else {
    log::warning("FightManager: there is no player {}", player);
  }
}

void FightManager::AssignStage(const StageInfo* entry) {
  selectedStage = entry;
}

// A mode whose own list is empty offers the full list. The result refers to a member, so it
// changes when that list does.
const std::vector<Ref<FighterInfo>>& FightManager::SelectableFighters(GameMode mode) const {
  const std::vector<Ref<FighterInfo>>* list = &versusFighters;
  if (mode == GameMode::story) list = &storyFighters;
  if (mode == GameMode::training) list = &trainingFighters;
  return list->empty() ? fighters : *list;
}

// Any other number gives null, which lets callers pass a match's winner directly, with 0 for a
// draw.
FighterInfo* FightManager::player_entry(int player) const {
  return player == 1 ? player1.get() : (player == 2 ? player2.get() : nullptr);
}

// Compares identity, not names. The null check keeps an empty slot in the list from matching a
// null entry.
int FightManager::fighter_index(const FighterInfo* entry) const {
  for (std::size_t i = 0; i < fighters.size(); ++i) {
    if (entry != nullptr && fighters[i].get() == entry) return static_cast<int>(i);
  }
  return -1;
}

bool FightManager::fighter_locked(GameMode mode, const FighterInfo* entry) const {
  if (entry == nullptr || !entry->startsLocked) return false;
  const std::set<int>& unlocked =
      mode == GameMode::story ? settings_.story_unlocked : settings_.versus_unlocked;
  // Unlocks are stored as positions in the full fighters list, so reordering that list changes who
  // is unlocked. A fighter missing from it is looked up as -1. Training shares the versus unlocks.
  return !unlocked.contains(fighter_index(entry));
}

// --- Delayed actions -------------------------------------------------------------

void FightManager::DelayAction(std::function<void()> action, float seconds) {
  // A negative delay counts as none: -2 asked for at 10 s is due at 10 s. The action runs from
  // on_update.
  const Engine& engine = wf::engine();
  delayed_.add(std::move(action), engine.time().since_start() + std::max(0.0f, seconds),
               engine.time().frame_count());
}

// --- Audio and settings -------------------------------------------------------------

void FightManager::PlayScreenMusic(const ClipName& clip) {
  // A screen without a clip leaves the current music playing.
  if (clip.empty()) return;
  // Remembered even while music is off, so that SetMusicEnabled can start the clip this screen
  // wanted.
  music_clip_ = clip.name;
  SoundChannels& channels = wf::engine().system<SoundChannels>();
  // Music that is already playing carries on across screens instead of starting again.
  if (!settings_.music_enabled || channels.music() == clip.name) return;
  channels.play(Channel::music, clip.name, settings_.music_volume, true);
}

void FightManager::PlayScreenSound(const ClipName& clip) {
  // Unlike music, a sound asked for while sounds are off is not remembered.
  if (clip.empty() || !settings_.sounds_enabled) return;
  wf::engine().system<SoundChannels>().play(Channel::sound, clip.name, settings_.sounds_volume,
                                            false);
}

void FightManager::StopAllSounds() {
  wf::engine().system<SoundChannels>().stop(Channel::sound);
}

void FightManager::SetMusicEnabled(bool on) {
  // The setting is stored first, since later calls to PlayScreenMusic go by it.
  settings_.set_music_enabled(wf::engine().prefs(), on);
  SoundChannels& channels = wf::engine().system<SoundChannels>();
  if (!on) {
    if (!channels.music().empty()) channels.stop(Channel::music);
  } else if (!music_clip_.empty() && channels.music() != music_clip_) {
    channels.play(Channel::music, music_clip_, settings_.music_volume, true);
  }
}

void FightManager::SetMusicVolume(float volume) {
  settings_.set_music_volume(wf::engine().prefs(), volume);
  // Passes on the stored value, not the argument, so the channel matches the setting.
  wf::engine().system<SoundChannels>().set_volume(Channel::music, settings_.music_volume);
}

void FightManager::SetSoundsEnabled(bool on) {
  settings_.set_sounds_enabled(wf::engine().prefs(), on);
  // Switching sounds on starts nothing; the next PlayScreenSound is simply let through.
  if (!on) wf::engine().system<SoundChannels>().stop(Channel::sound);
}

void FightManager::SetSoundsVolume(float volume) {
  settings_.set_sounds_volume(wf::engine().prefs(), volume);
  wf::engine().system<SoundChannels>().set_volume(Channel::sound, settings_.sounds_volume);
}

ComputerProfile FightManager::computer_profile() const {
  // An explicitly set profile wins over the difficulty. The qualified name is needed because the
  // plain one would find this member function.
  return computer_profile_.value_or(wf::fight::computer_profile(settings_.difficulty));
}

void FightManager::SetDifficulty(int level) {
  settings_.set_difficulty(wf::engine().prefs(), level);
  // The public field follows what the settings kept. A fight under way is not affected, as its
  // screen took the computer's profile when it began.
  difficulty = settings_.difficulty;
}

}  // namespace wf::fight
