/*
 * Registers a scene index as a setting and a method that hands it to the engine's scene loader.
 */
#include "windowkit/window_kit_link.h"

#include "wf/core/engine.h"

namespace game {

void WindowKitLink::describe(wf::TypeBuilder<WindowKitLink>& t) {
  t.field("scene", &WindowKitLink::scene);
  t.method("Open", &WindowKitLink::Open);
}

WF_REGISTER_COMPONENT(WindowKitLink);

void WindowKitLink::Open() {
  wf::engine().load_scene(scene);
}

}  // namespace game
