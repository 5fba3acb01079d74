/*
 * Offers scenes a method that flips the fight camera's cinematicFreeze, so a second call undoes
 * the first. The camera is searched for on each call, and its object's name is logged.
 */
#include "utilities/freeephy.h"

#include "wf/core/engine.h"
#include "wf/core/log.h"
#include "wf/core/object.h"
#include "wf/fight/fight_camera.h"

namespace game {

void freeephy::describe(wf::TypeBuilder<freeephy>& t) {
  t.method("freezphy", &freeephy::freezphy);
}
WF_REGISTER_COMPONENT(freeephy);

void freeephy::freezphy() {
  wf::fight::FightCamera* camera = wf::engine().find_component<wf::fight::FightCamera>();
  if (camera == nullptr) return;
  camera->cinematicFreeze = !camera->cinematicFreeze;
  wf::log::info("{}", camera->object().name());
}

}  // namespace game
