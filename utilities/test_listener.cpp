/*
 * Subscribes SomeFunction to the test event while the component is enabled; each trigger then logs
 * a line.
 */
#include "utilities/test_listener.h"

#include "utilities/event_manager.h"
#include "utilities/test_event.h"
#include "wf/core/log.h"

namespace game {

void TestListener::describe(wf::TypeBuilder<TestListener>& t) {
  t.method("SomeFunction", &TestListener::SomeFunction);
}
WF_REGISTER_COMPONENT(TestListener);

void TestListener::on_enable() {
  EventManager::StartListening(kTestEvent, wf::Callback::bind<&TestListener::SomeFunction>(*this));
}

void TestListener::on_disable() {
  // Binds the same method and object under the same event name as on_enable, so the bus can match
  // the listener to remove.
  EventManager::StopListening(kTestEvent, wf::Callback::bind<&TestListener::SomeFunction>(*this));
}

void TestListener::SomeFunction() {
  wf::log::info("SomeFunction has been called");
}

}  // namespace game
