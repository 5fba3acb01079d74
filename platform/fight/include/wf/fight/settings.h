#pragma once
// The framework's own settings in the preference store: music and sound
// effects on or off and their volumes, the computer's difficulty, and the
// fighters unlocked in its story and versus modes.
//
//   "MusicEnabled", "SoundsEnabled"  int, 1 on / 0 off; read default 1, on when > 0
//   "MusicVolume", "SoundsVolume"    float 0 to 1; read default 1
//   "DifficultyLevel"                int 0 to 4; read default: the scene's value
//   "UCSM", "UCVM"                   string: fighter indices unlocked in story
//                                    and in versus mode, as "0,2,5"
//
// Reads happen once at start; each change writes its key and saves the store.

#include <set>
#include <string>
#include <string_view>

#include "wf/core/prefs.h"
#include "wf/fight/game_mode.h"

namespace wf::fight {

inline constexpr std::string_view kMusicEnabledKey = "MusicEnabled";
inline constexpr std::string_view kMusicVolumeKey = "MusicVolume";
inline constexpr std::string_view kSoundsEnabledKey = "SoundsEnabled";
inline constexpr std::string_view kSoundsVolumeKey = "SoundsVolume";
inline constexpr std::string_view kDifficultyKey = "DifficultyLevel";
inline constexpr std::string_view kStoryUnlocksKey = "UCSM";
inline constexpr std::string_view kVersusUnlocksKey = "UCVM";

struct FightSettings {
  bool music_enabled = true;
  float music_volume = 1;
  bool sounds_enabled = true;
  float sounds_volume = 1;
  int difficulty = kNormalDifficulty;
  std::set<int> story_unlocked;
  std::set<int> versus_unlocked;

  static FightSettings read(const PrefStore& prefs, int default_difficulty);

  // Each writes its own key(s) and saves.
  void set_music_enabled(PrefStore& prefs, bool on);
  void set_music_volume(PrefStore& prefs, float volume);
  void set_sounds_enabled(PrefStore& prefs, bool on);
  void set_sounds_volume(PrefStore& prefs, float volume);
  void set_difficulty(PrefStore& prefs, int level);
  // Unlocks fighter `index` in both modes.
  void unlock(PrefStore& prefs, int index);
};

// "0,2,5" <-> {0, 2, 5}. Parts that are not non-negative decimal numbers are
// skipped, so a foreign value unlocks nothing it does not name.
std::set<int> parse_index_list(std::string_view text);
std::string format_index_list(const std::set<int>& indices);

}  // namespace wf::fight
