/*
 * Turns the object every frame by rate times frame time: half a degree at 60 frames a second.
 */
#include "utilities/samoflange.h"

#include "wf/core/engine.h"

namespace game {

void Samoflange::describe(wf::TypeBuilder<Samoflange>&) {}
WF_REGISTER_COMPONENT(Samoflange);

void Samoflange::on_update() {
  transform().rotate(wf::kRight, kDegreesPerSecond * wf::engine().time().delta(), wf::Space::self);
}

}  // namespace game
