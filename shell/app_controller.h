#pragma once
// The settings controller: typed properties backed by preference keys, the
// quality-level indices the adaptive quality switches between, and the store
// links for the device's platform. One lives for the whole process; a copy
// that arrives with a later scene removes itself.

#include <string>

#include "wf/core/component.h"
#include "wf/core/ref.h"
#include "wf/core/reflect.h"

namespace game {

class AppController : public wf::Component {
 public:
  WF_COMPONENT_TYPE(AppController)

  int DefaultCoins = 500;
  static int DC;
  int coins = 0;
  int highScore = 0;
  int selectedLevel = 0;
  int selectedVehicle = 0;
  int selectedCharacter = 0;
  int selectedWeapon = 0;
  int unlockedLevels = 0;
  int unlockedVehicles = 0;
  int unlockedCharacters = 0;
  int quality = 0;
  int masterVol = 0;
  int musicVol = 0;
  int sfxVol = 0;
  std::string RateUsAndroid;
  std::string RateUsIphone;
  std::string MoreGamesAndroid;
  std::string MoreGamesIphone;
  std::string RateUs;
  std::string MoreGames;
  wf::ObjectRef instance;
  static wf::Ref<AppController> Instance;
  int LowIndex = 1;
  int MedIndex = 3;
  int HighIndex = 5;

  // Properties: the getter reads the key (caching the value), the setter
  // writes it and saves the store at once.
  int Coins();
  void SetCoins(int value);
  int HighScore();
  void SetHighScore(int value);
  int SelectedVehicle();
  void SetSelectedVehicle(int value);
  int SelectedCharacter();
  void SetSelectedCharacter(int value);
  int SelectedWeapon();
  void SetSelectedWeapon(int value);
  int SelectedLevel();
  void SetSelectedLevel(int value);
  int UnlockedLevels();
  void SetUnlockedLevels(int value);
  int Quality();
  void SetQuality(int value);
  int MasterVol();
  void SetMasterVol(int value);
  int MusicVol();
  void SetMusicVol(int value);
  int SfxVol();
  void SetSfxVol(int value);

  // Applies the stored quality choice with the registered controller's indices.
  void LoadQuality();

  void on_create() override;
};

}  // namespace game
