#include "windowkit/window_kit_state.h"

#include "wf/core/engine.h"
#include "windowkit/ui_window.h"

namespace game {

WindowKitState::WindowKitState() = default;
WindowKitState::~WindowKitState() = default;

// It has no step of its own in the frame; after the GUI's is as good as any.
WF_REGISTER_SYSTEM(WindowKitState, wf::system_rank::gui + 10);

WindowKitState& window_kit() {
  return wf::engine().system<WindowKitState>();
}

}  // namespace game
