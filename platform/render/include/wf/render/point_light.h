#pragma once
// A light that shines from its object's position in every direction, fading
// smoothly to nothing at `range` (units). Each draw is lit by the point
// lights nearest it, as many as the quality level allows (light_selection.h).
// Its fields may change at any time; the next frame shows them.

#include "wf/core/component.h"
#include "wf/core/math.h"
#include "wf/core/reflect.h"

namespace wf::render {

class PointLight : public Component {
 public:
  WF_COMPONENT_TYPE(PointLight)
  float intensity = 1;
  Color color{1, 0.85f, 0.6f, 1};
  float range = 8;
};

}  // namespace wf::render
