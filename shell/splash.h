#pragma once
// The splash screen: stays for a while, then loads the next scene in the
// background and fills a progress bar while the load runs.

#include <memory>

#include "wf/core/component.h"
#include "wf/core/reflect.h"
#include "wf/core/scene_load.h"
#include "wf/ui/canvas.h"

namespace game {

class Splash : public wf::Component {
 public:
  WF_COMPONENT_TYPE(Splash)

  float waitTime = 1.0f;
  int LoadingSceneNumber = 0;
  wf::Ref<wf::ui::Slider> sliderBar;

  void on_start() override;

  // The last value written to the bar (the routine's progress state).
  float progress() const { return progress_; }

 private:
  // `sceneName` is a build index, as the scene data has always called it.
  wf::Routine LoadNewScene(int sceneName);

  std::shared_ptr<const wf::SceneLoad> load_;
  float progress_ = 0;
};

}  // namespace game
