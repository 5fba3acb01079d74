/*
 * Lets bound buttons switch the active flag of the object that holds this component.
 */
#include "wf/ui/object_switch.h"

#include "wf/core/object.h"

namespace wf::ui {

void ObjectSwitch::describe(TypeBuilder<ObjectSwitch>& t) {
  t.method("Show", &ObjectSwitch::Show);
  t.method("Hide", &ObjectSwitch::Hide);
  t.method("Toggle", &ObjectSwitch::Toggle);
}
WF_REGISTER_COMPONENT(ObjectSwitch);

void ObjectSwitch::Show() {
  object().set_active(true);
}
void ObjectSwitch::Hide() {
  object().set_active(false);
}
void ObjectSwitch::Toggle() {
  // Flips the object's own flag, so under an inactive parent it still alternates.
  object().set_active(!object().active_self());
}

}  // namespace wf::ui
