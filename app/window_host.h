#pragma once

#include "options.h"

namespace wf::host {

// Runs the engine in a 1280 x 720 resizable window at the measured frame
// time (or --dt), until the window closes or --seconds / --frames run out.
// Without a display it renders offscreen and stops after 10 seconds unless
// told otherwise. Returns the process exit code.
int run_window(const Options& options);

}  // namespace wf::host
