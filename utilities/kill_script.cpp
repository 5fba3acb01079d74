/*
 * Asks the engine to destroy the object already at creation, with deadTime as the delay.
 */
#include "utilities/kill_script.h"

#include "wf/core/engine.h"

namespace game {

void KillScript::describe(wf::TypeBuilder<KillScript>& t) {
  t.field("deadTime", &KillScript::deadTime);
}
WF_REGISTER_COMPONENT(KillScript);

void KillScript::on_create() {
  wf::engine().destroy(object(), deadTime);
}

}  // namespace game
