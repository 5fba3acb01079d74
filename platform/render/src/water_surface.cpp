/*
 * Describes a component's size and tint fields by name and registers it.
 */
#include "wf/render/water_surface.h"

namespace wf::render {

void WaterSurface::describe(TypeBuilder<WaterSurface>& t) {
  t.field("size", &WaterSurface::size);
  t.field("tint", &WaterSurface::tint);
}
WF_REGISTER_COMPONENT(WaterSurface);

}  // namespace wf::render
