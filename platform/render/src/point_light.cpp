/*
 * Binds a point light's fields to their names and registers it as a component type.
 */
#include "wf/render/point_light.h"

namespace wf::render {

void PointLight::describe(TypeBuilder<PointLight>& t) {
  t.field("intensity", &PointLight::intensity);
  t.field("color", &PointLight::color);
  t.field("range", &PointLight::range);
}
WF_REGISTER_COMPONENT(PointLight);

}  // namespace wf::render
