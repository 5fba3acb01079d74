/*
 * Exposes a light's intensity and colour by name and registers the component.
 */
#include "wf/render/light.h"

namespace wf::render {

void Light::describe(TypeBuilder<Light>& t) {
  t.field("intensity", &Light::intensity);
  t.field("color", &Light::color);
}
WF_REGISTER_COMPONENT(Light);

}  // namespace wf::render
