#pragma once
// The framework's simple screens: menus, intro, credits, pause, the story
// screens (results and game over) and the versus after-fight screen. Their
// public methods are the entry points their buttons bind.

#include "wf/fight/screen.h"
#include "wf/ui/canvas.h"

namespace wf::fight {

class MainMenuScreen : public Screen {
 public:
  WF_COMPONENT_TYPE(MainMenuScreen)
  void on_shown() override;
  void PlayStory();
  void PlayVersus();
  void PlayTraining();
  void OpenOptions();
  void OpenCredits();
};

class VersusMenuScreen : public Screen {
 public:
  WF_COMPONENT_TYPE(VersusMenuScreen)
  void on_shown() override;
  void PlayerVersusComputer();
  void Back();
};

// Shows for `duration` seconds (or until confirmed), then the main menu.
class IntroScreen : public Screen {
 public:
  WF_COMPONENT_TYPE(IntroScreen)
  float duration = 2;
  void on_shown() override;
  void on_confirm() override;
  void Skip();
};

class CreditsScreen : public Screen {
 public:
  WF_COMPONENT_TYPE(CreditsScreen)
  void on_shown() override;
  void on_confirm() override;
  void Back();
};

// Over a paused fight; Escape (handled by the fight) also resumes.
class PauseScreen : public Screen {
 public:
  WF_COMPONENT_TYPE(PauseScreen)
  void on_shown() override;
  void Resume();
  void QuitToMainMenu();
};

// The story-kind screens: results after a won story fight, game over after
// a lost one. Their shown steps play the screen's music and sound; a
// subclass that plays them itself calls Screen::on_shown() as its base hook
// instead of StoryScreen::on_shown(), so that they do not play twice.
class StoryScreen : public Screen {
 public:
  WF_COMPONENT_TYPE(StoryScreen)
  float delayBeforeLoadingNextScreen = 3;
  // Continue by itself after delayBeforeLoadingNextScreen seconds.
  bool continueAutomatically = false;

  void on_shown() override;
  void GoToMainMenu();
  // The same fighters on the same stage again.
  void RepeatBattle();
  // Story mode: the next opponent, or the credits once all are beaten.
  // Other modes: the stage-selection screen.
  virtual void Continue();
};

class VersusAfterFightScreen : public Screen {
 public:
  WF_COMPONENT_TYPE(VersusAfterFightScreen)
  Ref<Label> winnerLabel;

  void on_shown() override;
  void Rematch();
  void ChangeFighters();
  void MainMenu();
};

}  // namespace wf::fight
