/*
 * Holds the player's settings in memory and mirrors them in a PrefStore. read builds a full set
 * from the store, correcting out-of-range values, and each setter updates its field, writes the
 * key and saves at once. Unlocked fighters are kept as sets of indices, stored as comma-separated
 * text.
 */
#include "wf/fight/settings.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace wf::fight {

namespace {
float volume_in_range(float volume) {
  // Clamping would let NaN through, so values that are not finite become full volume, 1.
  return std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
}
}  // namespace

FightSettings FightSettings::read(const PrefStore& prefs, int default_difficulty) {
  FightSettings s;
  s.music_enabled = prefs.get_int(kMusicEnabledKey, 1) > 0;
  s.music_volume = volume_in_range(prefs.get_float(kMusicVolumeKey, 1.0f));
  s.sounds_enabled = prefs.get_int(kSoundsEnabledKey, 1) > 0;
  s.sounds_volume = volume_in_range(prefs.get_float(kSoundsVolumeKey, 1.0f));
  // The default goes through the same clamp as a stored level.
  s.difficulty = clamp_difficulty(prefs.get_int(kDifficultyKey, default_difficulty));
  s.story_unlocked = parse_index_list(prefs.get_string(kStoryUnlocksKey, ""));
  s.versus_unlocked = parse_index_list(prefs.get_string(kVersusUnlocksKey, ""));
  return s;
}

void FightSettings::set_music_enabled(PrefStore& prefs, bool on) {
  music_enabled = on;
  prefs.set_int(kMusicEnabledKey, on ? 1 : 0);
  prefs.save();
}

void FightSettings::set_music_volume(PrefStore& prefs, float volume) {
  music_volume = volume_in_range(volume);
  prefs.set_float(kMusicVolumeKey, music_volume);
  prefs.save();
}

void FightSettings::set_sounds_enabled(PrefStore& prefs, bool on) {
  sounds_enabled = on;
  prefs.set_int(kSoundsEnabledKey, on ? 1 : 0);
  prefs.save();
}

void FightSettings::set_sounds_volume(PrefStore& prefs, float volume) {
  sounds_volume = volume_in_range(volume);
  prefs.set_float(kSoundsVolumeKey, sounds_volume);
  prefs.save();
}

void FightSettings::set_difficulty(PrefStore& prefs, int level) {
  difficulty = clamp_difficulty(level);
  prefs.set_int(kDifficultyKey, difficulty);
  prefs.save();
}

void FightSettings::unlock(PrefStore& prefs, int index) {
  // A negative index changes nothing and skips the save.
  if (index < 0) return;
  story_unlocked.insert(index);
  versus_unlocked.insert(index);
  prefs.set_string(kStoryUnlocksKey, format_index_list(story_unlocked));
  prefs.set_string(kVersusUnlocksKey, format_index_list(versus_unlocked));
  prefs.save();
}

std::set<int> parse_index_list(std::string_view text) {
  std::set<int> out;
  while (!text.empty()) {
    const std::size_t comma = text.find(',');
    const std::string_view part = text.substr(0, comma);
    int value = -1;
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    // Accepts a part that is a whole non-negative number and skips the rest: "0,x,2a,-4,5" gives
    // {0, 5}. Empty parts and numbers too large for int fail in from_chars.
    if (error == std::errc() && end == part.data() + part.size() && value >= 0) out.insert(value);
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  return out;
}

std::string format_index_list(const std::set<int>& indices) {
  std::string out;
  // A set iterates in ascending order, so {5, 0, 2} comes out as 0,2,5 and an empty set as an
  // empty string.
  for (int i : indices) out += (out.empty() ? "" : ",") + std::to_string(i);
  return out;
}

}  // namespace wf::fight
