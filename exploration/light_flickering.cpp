/*
 * Moves a light's intensity part of the way to a fresh random goal after each frame's updates. A
 * helper picks which of the two light components to change and returns a pointer to its intensity.
 */
#include "exploration/light_flickering.h"

#include "wf/core/engine.h"
#include "wf/core/math.h"
#include "wf/core/object.h"
#include "wf/render/light.h"

namespace game {

void LightFlickering::describe(wf::TypeBuilder<LightFlickering>& t) {
  t.field("smooth", &LightFlickering::smooth);
}
WF_REGISTER_COMPONENT(LightFlickering);

float flicker(float intensity, float goal, float rate, float dt) {
  // At rate 5 a 0.02 s frame gives a factor of 0.1, so 2 with goal 7 becomes 2.5; the clamp stops
  // a long frame from passing the goal.
  return intensity + (goal - intensity) * wf::clamp01(dt * rate);
}

void LightFlickering::on_start() {
  light_ = get_component<wf::render::Light>();
  lamp_ = get_component<wf::render::PointLight>();
}

float* LightFlickering::intensity() {
  // A `Light` takes precedence even while disabled: the lamp is not tried then.
  if (wf::render::Light* light = light_.get())
    return light->enabled() ? &light->intensity : nullptr;
  wf::render::PointLight* lamp = lamp_.get();
  return lamp != nullptr && lamp->enabled() ? &lamp->intensity : nullptr;
}

void LightFlickering::on_after_update() {
  float* value = intensity();
  if (value == nullptr) return;
  wf::Engine& engine = wf::engine();
  const float goal = engine.random().range(0.0f, 7.0f);
  *value = flicker(*value, goal, smooth, engine.time().delta());
}

}  // namespace game
