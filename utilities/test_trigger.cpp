/*
 * Polls the keyboard on each update and fires kTestEvent through EventManager when Space is
 * reported; keeps no state.
 */
#include "utilities/test_trigger.h"

#include "utilities/event_manager.h"
#include "utilities/test_event.h"
#include "wf/core/engine.h"

namespace game {

void TestTrigger::describe(wf::TypeBuilder<TestTrigger>&) {}
WF_REGISTER_COMPONENT(TestTrigger);

void TestTrigger::on_update() {
  if (wf::engine().input().key_down(wf::Key::Space)) EventManager::TriggerEvent(kTestEvent);
}

}  // namespace game
