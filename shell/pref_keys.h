#pragma once
// Every key the game keeps in the preference store. The names, letter case
// included, are the stored format: data from earlier runs must still read.

#include <string>
#include <string_view>

namespace game::keys {

// Campaign and economy.
inline constexpr std::string_view kCoins = "coins";
inline constexpr std::string_view kPlayed = "played";
inline constexpr std::string_view kOwnedPrefix = "u";                // "u" + character id
inline constexpr std::string_view kExperiencePrefix = "xp";          // "xp" + character id
inline constexpr std::string_view kLevelStarsPrefix = "levelStars";  // + 1-based level id
inline constexpr std::string_view kUnlockedLevels = "uLevels";
inline constexpr std::string_view kRateNo = "RateNo";
inline constexpr std::string_view kRateYes = "RateYes";
inline constexpr std::string_view kTotalCoins = "totalCoins";

// App controller settings; reached only through AppController's properties.
inline constexpr std::string_view kControllerCoins = "Coins";  // not the same key as "coins"
inline constexpr std::string_view kHighScore = "HighScore";
inline constexpr std::string_view kSelectedVehicle = "SelectedVehicle";
inline constexpr std::string_view kSelectedCharacter = "SelectedCharacter";
inline constexpr std::string_view kSelectedWeapon = "SelectedWeapon";
inline constexpr std::string_view kSelectedLevel = "SelectedLevel";
inline constexpr std::string_view kUnlockedLevelsSetting = "UnlockedLevels";
inline constexpr std::string_view kQuality = "Quality";
inline constexpr std::string_view kMasterVol = "MasterVol";
inline constexpr std::string_view kMusicVol = "MusicVol";
inline constexpr std::string_view kSfxVol = "SfxVol";

// The fight framework's own settings, in the same key space.
inline constexpr std::string_view kMusicEnabled = "MusicEnabled";
inline constexpr std::string_view kMusicVolume = "MusicVolume";
inline constexpr std::string_view kSoundsEnabled = "SoundsEnabled";
inline constexpr std::string_view kSoundsVolume = "SoundsVolume";
inline constexpr std::string_view kDifficultyLevel = "DifficultyLevel";
inline constexpr std::string_view kStoryUnlocks = "UCSM";
inline constexpr std::string_view kVersusUnlocks = "UCVM";

// Read-site defaults that several sites share.
inline constexpr int kDefaultCoins = 500;
inline constexpr int kDefaultUnlockedLevels = 1;

// A prefix followed directly by the plain decimal number: ("u", 3) is "u3".
std::string composite(std::string_view prefix, int number);

}  // namespace game::keys
