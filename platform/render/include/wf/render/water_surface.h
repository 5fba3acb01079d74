#pragma once
// A flat translucent surface at its object's height, `size` across in x and z.

#include "wf/core/component.h"
#include "wf/core/math.h"
#include "wf/core/reflect.h"

namespace wf::render {

class WaterSurface : public Component {
 public:
  WF_COMPONENT_TYPE(WaterSurface)
  vec2 size{10, 10};
  Color tint{0.15f, 0.35f, 0.5f, 0.6f};
};

}  // namespace wf::render
