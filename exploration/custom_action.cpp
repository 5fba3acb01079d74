/*
 * Starts a coroutine when the component starts; it sleeps for the set delay and then fires the
 * callbacks, so no per-frame update is needed.
 */
#include "exploration/custom_action.h"

namespace game {

void customAction::describe(wf::TypeBuilder<customAction>& t) {
  t.field("List", &customAction::List);
  t.field("TimeToWait", &customAction::TimeToWait);
  t.routine("waitFortime", &customAction::waitFortime);
}
WF_REGISTER_COMPONENT(customAction);

void customAction::on_start() {
  start_routine(waitFortime());
}

wf::Routine customAction::waitFortime() {
  co_await wf::wait_seconds(TimeToWait);
  List.invoke();
}

}  // namespace game
