#include "campaign/rage_button.h"

#include "wf/core/engine.h"
#include "wf/core/object.h"

namespace game {

void tovik::describe(wf::TypeBuilder<tovik>& t) {
  t.field("btn", &tovik::btn);
  t.field("img", &tovik::img);
}
WF_REGISTER_COMPONENT(tovik);

void onenable::describe(wf::TypeBuilder<onenable>& t) {
  t.field("btn", &onenable::btn);
}
WF_REGISTER_COMPONENT(onenable);

void tovik::on_start() {
  btn = wf::engine().find_with_tag(kRageTag);
}

void tovik::on_physics_step() {
  if (!btn) btn = wf::engine().find_with_tag(kRageTag);
  if (!btn) return;
  // The meter is scene data; without one the button is left as it is.
  if (!img) return;
  btn->set_active(img->fillAmount >= kShownFrom);
}

void onenable::on_enable() {
  if (!btn) btn = wf::engine().find_with_tag(kRageTag);
  if (btn) btn->set_active(true);
}

}  // namespace game
