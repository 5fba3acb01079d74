/*
 * Runs a one-time cut-scene as a coroutine that the player's trigger contact starts. One loop
 * drives the fades, and the objects are swapped at the end of a fade to black, so a fade image
 * hides the change. Two flags shared with the trigger handler keep a second run from starting.
 */
#include "exploration/cut_scene.h"

#include <algorithm>

#include "wf/core/engine.h"
#include "wf/core/object.h"
#include "wf/physics/collider.h"

namespace game {

namespace {
constexpr float kFadeSeconds = 0.5f;
}

void CutScene::describe(wf::TypeBuilder<CutScene>& t) {
  t.field("cutScene", &CutScene::cutScene);
  t.field("interactiveObjects", &CutScene::interactiveObjects);
  t.field("time", &CutScene::time);
  t.field("fadeImage", &CutScene::fadeImage);
}
WF_REGISTER_COMPONENT(CutScene);

void CutScene::on_trigger_enter(wf::physics::Collider& other) {
  if (!other.owner_object().compare_tag("Player")) return;
  if (playing_ || played_) return;
  start_routine(Play());
}

wf::Routine CutScene::Play() {
  playing_ = true;
  // Four fades: to black, from black onto the cut-scene, to black again,
  // and from black back onto the world.
  for (int fade = 0; fade < 4; ++fade) {
    // Even fades run from 0 to 1 and odd ones from 1 to 0, so fade 0 darkens and fade 1 clears.
    const float from = fade % 2 == 0 ? 0.0f : 1.0f;
    const float to = 1 - from;
    for (float elapsed = 0; fadeImage && elapsed < kFadeSeconds;
         elapsed += wf::engine().time().delta()) {
      set_fade(from + (to - from) * (elapsed / kFadeSeconds));
      co_await wf::next_frame();
    }
    // The loop ends without drawing the final value, so it is set exactly here; at 0 this also
    // deactivates the image.
    set_fade(to);
    if (fade == 0) show_scene(true);
    if (fade == 1) co_await wf::wait_seconds(std::clamp(time, 0.5f, 100.0f));
    if (fade == 2) show_scene(false);
  }
  playing_ = false;
  played_ = true;
}

void CutScene::set_fade(float alpha) {
  if (!fadeImage) return;  // no fade image: the scene switches at once
  fadeImage->color.a = alpha;
  fadeImage->object().set_active(alpha > 0);
}

void CutScene::show_scene(bool on) {
  if (cutScene) cutScene->set_active(on);
  for (const wf::ObjectRef& o : interactiveObjects) {
    if (o) o->set_active(!on);
  }
}

}  // namespace game
