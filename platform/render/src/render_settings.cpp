/*
 * Binds the scene-wide fog, sky, ambient and reflection settings to field names and finds the
 * active instance.
 */
#include "wf/render/render_settings.h"

#include "wf/core/engine.h"

namespace wf::render {

void RenderSettings::describe(TypeBuilder<RenderSettings>& t) {
  t.field("fog", &RenderSettings::fog);
  t.field("fogStartDistance", &RenderSettings::fogStartDistance);
  t.field("fogEndDistance", &RenderSettings::fogEndDistance);
  t.field("fogColor", &RenderSettings::fogColor);
  t.field("skyColor", &RenderSettings::skyColor);
  t.field("ambientColor", &RenderSettings::ambientColor);
  t.field("ambientIntensity", &RenderSettings::ambientIntensity);
  t.field("reflectionIntensity", &RenderSettings::reflectionIntensity);
}
WF_REGISTER_COMPONENT(RenderSettings);

RenderSettings* RenderSettings::active() {
  // Engine::current() is reached only once an engine exists; without one the result is null. With
  // several live instances the front one is used.
  return Engine::exists() ? Engine::current().live_components<RenderSettings>().front() : nullptr;
}

}  // namespace wf::render
