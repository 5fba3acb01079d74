/*
 * Logs a line, then activates the object in btnn once. If there is none, it warns with its own
 * path and changes nothing.
 */
#include "utilities/set_active.h"

#include "wf/core/log.h"
#include "wf/core/object.h"

namespace game {

void setActive::describe(wf::TypeBuilder<setActive>& t) {
  t.field("btnn", &setActive::btnn);
}
WF_REGISTER_COMPONENT(setActive);

void setActive::on_create() {
  wf::log::info("haha");
  wf::Object* target = btnn.get();
  if (target == nullptr) {
    wf::log::warning("setActive on \"{}\" has no btnn to switch on", object().path());
    return;
  }
  target->set_active(true);
}

}  // namespace game
