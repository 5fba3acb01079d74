#pragma once
// The campaign's game-over screen: home or the same fight again, each after
// an interstitial.

#include "wf/core/reflect.h"
#include "wf/fight/story_screen.h"

namespace game {

class customGameOver : public wf::fight::StoryScreen {
 public:
  WF_COMPONENT_TYPE(customGameOver)
  void Home();
  void Restart();
};

}  // namespace game
