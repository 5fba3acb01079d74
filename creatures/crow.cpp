/*
 * Steers each frame toward a fresh random goal around the target, then advances along the heading
 * held before that turn.
 */
#include "creatures/crow.h"

#include "creatures/facing.h"
#include "wf/core/engine.h"
#include "wf/core/object.h"

namespace game {

void Crow::describe(wf::TypeBuilder<Crow>& t) {
  t.field("target", &Crow::target);
  t.field("speed", &Crow::speed);
}
WF_REGISTER_COMPONENT(Crow);

void Crow::on_update() {
  if (!target) return;  // nothing to circle
  wf::Random& random = wf::engine().random();
  const wf::vec3 goal = target->transform().position() + random.inside_unit_sphere() * 50.0f +
                        wf::kUp * static_cast<float>(random.range(-50, 50));
  const wf::vec3 forward = transform().forward();
  turn_toward(transform(), goal - transform().position(), 0.5f * wf::engine().time().delta());
  // The divisor must not be 0. A speed of 2 gives 60 / 2 = 30 units a second, and a larger value
  // flies slower.
  transform().set_position(transform().position() +
                           forward * (kFramesPerSecond / speed) * wf::engine().time().delta());
}

}  // namespace game
