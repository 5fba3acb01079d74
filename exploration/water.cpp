/*
 * Tests a point against the water by height first, then by the box's footprint.
 */
#include "exploration/water.h"

#include <cmath>

#include "wf/core/object.h"
#include "wf/physics/collider.h"

namespace game {

void Water::describe(wf::TypeBuilder<Water>& t) {
  t.field("surface", &Water::surface);
}
WF_REGISTER_COMPONENT(Water);

bool Water::covers(wf::vec3 point) const {
  if (point.y >= surface) return false;
  const auto* box = get_component<wf::physics::BoxCollider>();
  if (box == nullptr) return true;
  // Works in the object's own space, so a turned volume is handled; a size.x of 10 accepts local x
  // from -5 to 5.
  const wf::vec3 local = transform().inverse_transform_point(point) - box->center;
  return std::abs(local.x) <= box->size.x / 2 && std::abs(local.z) <= box->size.z / 2;
}

}  // namespace game
