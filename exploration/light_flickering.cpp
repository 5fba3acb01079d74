#include "exploration/light_flickering.h"

#include "wf/core/engine.h"
#include "wf/core/math.h"
#include "wf/core/object.h"
#include "wf/render/scene_components.h"

namespace game {

void LightFlickering::describe(wf::TypeBuilder<LightFlickering>& t) {
  t.field("smooth", &LightFlickering::smooth);
}
WF_REGISTER_COMPONENT(LightFlickering);

float flicker(float intensity, float goal, float rate, float dt) {
  return intensity + (goal - intensity) * wf::clamp01(dt * rate);
}

void LightFlickering::on_start() {
  light_ = get_component<wf::Light>();
}

void LightFlickering::on_after_update() {
  wf::Light* light = light_.get();
  if (light == nullptr || !light->enabled()) return;
  wf::Engine& engine = wf::engine();
  const float goal = engine.random().range(0.0f, 7.0f);
  light->intensity = flicker(light->intensity, goal, smooth, engine.time().delta());
}

}  // namespace game
