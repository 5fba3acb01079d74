/*
 * Clears the parent once; the true argument keeps the world placement.
 */
#include "utilities/parent.h"

#include "wf/core/transform.h"

namespace game {

void parent::describe(wf::TypeBuilder<parent>&) {}
WF_REGISTER_COMPONENT(parent);

void parent::on_start() {
  transform().set_parent(nullptr, true);
}

}  // namespace game
