/*
 * Asks the engine once, at the start step, to destroy the object with destroyTime as the delay.
 */
#include "utilities/destroy_script.h"

#include "wf/core/engine.h"

namespace game {

void DestroyScript::describe(wf::TypeBuilder<DestroyScript>& t) {
  t.field("destroyTime", &DestroyScript::destroyTime);
}
WF_REGISTER_COMPONENT(DestroyScript);

void DestroyScript::on_start() {
  wf::engine().destroy(object(), destroyTime);
}

}  // namespace game
