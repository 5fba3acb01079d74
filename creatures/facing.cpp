/*
 * Flattens directions onto the ground plane and eases rotations toward them, keeping no state
 * between calls.
 */
#include "creatures/facing.h"

namespace game {

wf::vec3 flat(wf::vec3 v) {
  return {v.x, 0, v.z};
}

void turn_toward(wf::Transform& transform, wf::vec3 direction, float factor) {
  const wf::quat goal = wf::look_rotation(direction, wf::kUp);
  transform.set_rotation(glm::slerp(transform.rotation(), goal, wf::clamp01(factor)));
}

}  // namespace game
