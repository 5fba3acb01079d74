/*
 * Waits with the bar hidden, then loads the next scene while a routine moves the bar once a frame;
 * the bar is optional, and the load runs without one too.
 */
#include "shell/splash.h"

#include "wf/core/engine.h"
#include "wf/core/math.h"
#include "wf/core/object.h"

namespace game {

void Splash::describe(wf::TypeBuilder<Splash>& t) {
  t.field("waitTime", &Splash::waitTime);
  t.field("LoadingSceneNumber", &Splash::LoadingSceneNumber);
  t.field("sliderBar", &Splash::sliderBar);
  t.routine("LoadNewScene", &Splash::LoadNewScene);
}
WF_REGISTER_COMPONENT(Splash);

void Splash::on_start() {
  if (sliderBar) sliderBar->object().set_active(false);
  start_routine(LoadNewScene(LoadingSceneNumber));
}

wf::Routine Splash::LoadNewScene(int sceneName) {
  co_await wf::wait_seconds(waitTime);
  if (sliderBar) sliderBar->object().set_active(true);
  load_ = wf::engine().load_scene_async(sceneName);
  while (!load_->done()) {
    // Stretches the range 0 to 0.9 over the whole bar: a load at 0.45 shows half, and 0.9 or more
    // shows full.
    progress_ = wf::clamp01(load_->progress() / 0.9f);
    if (sliderBar) sliderBar->set_value(progress_);
    if (!load_->error().empty()) co_return;  // the engine has already stopped the game
    co_await wf::next_frame();
  }
}

}  // namespace game
