/*
 * Shows each reported failure to save preferences as a three-second message at the top of the
 * screen.
 */
#include "wf/ui/save_notice.h"

#include <string>

#include "wf/core/engine.h"
#include "wf/ui/transient_message.h"

namespace wf::ui {

void show_failed_saves(Engine& engine) {
  // The callback keeps a reference to the engine, so it must not outlive it.
  engine.prefs().on_save_failure([&engine](const std::string& /*reason*/) {
    engine.system<TransientMessages>().show(std::string(kSaveFailedText), MessagePosition::top,
                                            MessageDuration::three_seconds);
  });
}

void stop_showing_failed_saves(Engine& engine) {
  engine.prefs().on_save_failure(nullptr);
}

}  // namespace wf::ui
