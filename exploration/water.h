#pragma once
// A body of water: sits on the trigger volume tagged "underWater" that fills
// it and names the height of its surface. The world's scene tool writes the
// surface here, the one place the water level is set; the swimmer rises to
// it and the horse stops where the ground goes under it.

#include "wf/core/component.h"
#include "wf/core/math.h"
#include "wf/core/reflect.h"

namespace game {

class Water : public wf::Component {
 public:
  WF_COMPONENT_TYPE(Water)

  float surface = 0;  // world height of the water's surface

  // Whether `point` lies under the surface, inside the footprint of this
  // object's box trigger (the whole plane when it has none).
  bool covers(wf::vec3 point) const;
};

}  // namespace game
