#pragma once
// Tells the player when their progress could not be saved: a transient
// message at the top of the screen, once for a run of failed saves (not at
// every save point, never every frame), again after a good save is followed
// by a failed one. The store retries at its next save by itself.

#include <string_view>

namespace wf {
class Engine;
}

namespace wf::ui {

inline constexpr std::string_view kSaveFailedText = "Progress could not be saved";

// Shows the message for every later first failure of the engine's store.
void show_failed_saves(Engine& engine);
// Stops showing it, as before the engine shuts down.
void stop_showing_failed_saves(Engine& engine);

}  // namespace wf::ui
