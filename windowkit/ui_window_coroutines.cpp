/*
 * Registers a component type whose description is empty, exposing no fields.
 */
#include "windowkit/ui_window_coroutines.h"

namespace game {

void UIWindowCoroutines::describe(wf::TypeBuilder<UIWindowCoroutines>&) {}

WF_REGISTER_COMPONENT(UIWindowCoroutines);

}  // namespace game
