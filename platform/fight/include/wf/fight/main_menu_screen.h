#pragma once
// The framework's main menu: story, versus, training, options and credits.

#include "wf/fight/screen.h"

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

}  // namespace wf::fight
