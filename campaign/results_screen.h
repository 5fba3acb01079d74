#pragma once
// The screen after a won campaign fight: pays the level's reward, credits
// experience, rates the win with stars from the time left, unlocks the next
// level, and may ask the player to rate the game.

#include <vector>

#include "wf/core/ref.h"
#include "wf/core/reflect.h"
#include "wf/fight/story_screen.h"
#include "wf/ui/canvas.h"

namespace game {

// Stars for a win with `seconds_left` on the clock: 3 above 15 s, 2 above 10 s, else 1.
int stars_for_time_left(float seconds_left);

class DefaultCongratulationsScreen : public wf::fight::StoryScreen {
 public:
  WF_COMPONENT_TYPE(DefaultCongratulationsScreen)

  wf::Ref<wf::ui::Label> rewardText;
  wf::Ref<wf::ui::Label> xpText;
  std::vector<wf::ObjectRef> Stars;
  wf::ObjectRef RateUsDialogue;

  void on_shown() override;
  void Home();
  void Restart();
  void Next();
  void RateYes();
  void RateNo();

 private:
  void pay_and_rate();
};

}  // namespace game
