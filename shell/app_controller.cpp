/*
 * Keeps the player's settings in the preference store and applies the chosen quality level. The
 * getters go to the store and leave the value in a public field; the setters write and save the
 * store but leave that field alone, so a field is only as fresh as its last read. The registered
 * controller in Instance supplies the level indices for LoadQuality. Storing a quality does not
 * apply it: LoadQuality has to follow.
 */
#include "shell/app_controller.h"

#include "shell/pref_keys.h"
#include "wf/core/engine.h"
#include "wf/core/log.h"
#include "wf/core/single_instance.h"

namespace game {

// Zero until a controller has run on_create, which copies DefaultCoins here; Coins() falls back on
// it.
int AppController::DC = 0;
wf::Ref<AppController> AppController::Instance;

void AppController::describe(wf::TypeBuilder<AppController>& t) {
  t.field("DefaultCoins", &AppController::DefaultCoins);
  t.field("coins", &AppController::coins);
  t.field("highScore", &AppController::highScore);
  t.field("selectedLevel", &AppController::selectedLevel);
  t.field("selectedVehicle", &AppController::selectedVehicle);
  t.field("selectedCharacter", &AppController::selectedCharacter);
  t.field("selectedWeapon", &AppController::selectedWeapon);
  t.field("unlockedLevels", &AppController::unlockedLevels);
  t.field("unlockedVehicles", &AppController::unlockedVehicles);
  t.field("unlockedCharacters", &AppController::unlockedCharacters);
  t.field("quality", &AppController::quality);
  t.field("masterVol", &AppController::masterVol);
  t.field("musicVol", &AppController::musicVol);
  t.field("sfxVol", &AppController::sfxVol);
  t.field("RateUsAndroid", &AppController::RateUsAndroid);
  t.field("RateUsIphone", &AppController::RateUsIphone);
  t.field("MoreGamesAndroid", &AppController::MoreGamesAndroid);
  t.field("MoreGamesIphone", &AppController::MoreGamesIphone);
  t.field("RateUs", &AppController::RateUs);
  t.field("MoreGames", &AppController::MoreGames);
  t.field("instance", &AppController::instance);
  t.field("LowIndex", &AppController::LowIndex);
  t.field("MedIndex", &AppController::MedIndex);
  t.field("HighIndex", &AppController::HighIndex);
  t.method("LoadQuality", &AppController::LoadQuality);
  t.method("SetCoins", &AppController::SetCoins);
  t.method("SetHighScore", &AppController::SetHighScore);
  t.method("SetSelectedVehicle", &AppController::SetSelectedVehicle);
  t.method("SetSelectedCharacter", &AppController::SetSelectedCharacter);
  t.method("SetSelectedWeapon", &AppController::SetSelectedWeapon);
  t.method("SetSelectedLevel", &AppController::SetSelectedLevel);
  t.method("SetUnlockedLevels", &AppController::SetUnlockedLevels);
  t.method("SetQuality", &AppController::SetQuality);
  t.method("SetMasterVol", &AppController::SetMasterVol);
  t.method("SetMusicVol", &AppController::SetMusicVol);
  t.method("SetSfxVol", &AppController::SetSfxVol);
}
WF_REGISTER_COMPONENT(AppController);

void AppController::on_create() {
  if (wf::keep_single_instance(Instance, *this)) instance = object().ref();
  // Runs whatever the check above returned, so DC takes the DefaultCoins of the controller created
  // last.
  DC = DefaultCoins;
  RateUs = RateUsAndroid;
  MoreGames = MoreGamesAndroid;
}

namespace {
// Returns the stored value, or `fallback` when the key is absent, and copies it into `cache`, the
// caller's field. With nothing stored, SelectedLevel() returns 1 and turns selectedLevel from 0 to
// 1.
int read_setting(std::string_view key, int fallback, int& cache) {
  cache = wf::engine().prefs().get_int(key, fallback);
  return cache;
}
// Stores the value as given, with no range check, and saves after each write, so setting several
// values in a row saves the store as many times.
void write_setting(std::string_view key, int value) {
  wf::PrefStore& prefs = wf::engine().prefs();
  prefs.set_int(key, value);
  prefs.save();
}
}  // namespace

// The key "Coins" is separate from "coins" and from "totalCoins", which the rewarded video pays
// into, so the balances do not move together.
int AppController::Coins() {
  return read_setting(keys::kControllerCoins, DC, coins);
}
void AppController::SetCoins(int value) {
  write_setting(keys::kControllerCoins, value);
}
int AppController::HighScore() {
  return read_setting(keys::kHighScore, 0, highScore);
}
void AppController::SetHighScore(int value) {
  write_setting(keys::kHighScore, value);
}
int AppController::SelectedVehicle() {
  return read_setting(keys::kSelectedVehicle, 1, selectedVehicle);
}
void AppController::SetSelectedVehicle(int value) {
  write_setting(keys::kSelectedVehicle, value);
}
int AppController::SelectedCharacter() {
  return read_setting(keys::kSelectedCharacter, 1, selectedCharacter);
}
void AppController::SetSelectedCharacter(int value) {
  write_setting(keys::kSelectedCharacter, value);
}
int AppController::SelectedWeapon() {
  return read_setting(keys::kSelectedWeapon, 1, selectedWeapon);
}
void AppController::SetSelectedWeapon(int value) {
  write_setting(keys::kSelectedWeapon, value);
}
int AppController::SelectedLevel() {
  return read_setting(keys::kSelectedLevel, 1, selectedLevel);
}
void AppController::SetSelectedLevel(int value) {
  write_setting(keys::kSelectedLevel, value);
}
// Separate from the campaign's "uLevels" key: writing one leaves the other unchanged.
int AppController::UnlockedLevels() {
  return read_setting(keys::kUnlockedLevelsSetting, 1, unlockedLevels);
}
void AppController::SetUnlockedLevels(int value) {
  write_setting(keys::kUnlockedLevelsSetting, value);
}
// The fallback 3 agrees with LoadQuality, where values other than 1 and 2 mean the high level.
int AppController::Quality() {
  return read_setting(keys::kQuality, 3, quality);
}
void AppController::SetQuality(int value) {
  write_setting(keys::kQuality, value);
}
int AppController::MasterVol() {
  return read_setting(keys::kMasterVol, 0, masterVol);
}
void AppController::SetMasterVol(int value) {
  write_setting(keys::kMasterVol, value);
}
int AppController::MusicVol() {
  return read_setting(keys::kMusicVol, 0, musicVol);
}
void AppController::SetMusicVol(int value) {
  write_setting(keys::kMusicVol, value);
}
int AppController::SfxVol() {
  return read_setting(keys::kSfxVol, 0, sfxVol);
}
void AppController::SetSfxVol(int value) {
  write_setting(keys::kSfxVol, value);
}

void AppController::LoadQuality() {
  AppController* registered = Instance.get();
  if (registered == nullptr) {
    // Nothing to take the indices from; callers never get here in the game.
    wf::log::error("LoadQuality called with no registered AppController");
    return;
  }
  // Reads the store directly, so a choice just saved by SetQuality is picked up. The field belongs
  // to the object called, the indices to the registered one.
  quality = wf::engine().prefs().get_int(keys::kQuality, 3);
  wf::QualitySettings& settings = wf::engine().quality();
  // 1 is low, 2 is medium, and other values, out of range ones included, are high. With the
  // default indices a stored 2 selects level 3, and a missing key selects level 5.
  if (quality == 1) {
    settings.set_level(registered->LowIndex, true);
  } else if (quality == 2) {
    settings.set_level(registered->MedIndex, false);
  } else {
    settings.set_level(registered->HighIndex, true);
  }
}

}  // namespace game
