#pragma once
// The story-kind screens' base: results and game over.

#include "wf/fight/screen.h"

namespace wf::fight {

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

}  // namespace wf::fight
