#pragma once

#include "options.h"

namespace wf::host {

// Runs the engine at a fixed frame time without a window. Returns the
// process exit code: 0 on a clean run, 1 when data or the script fail.
int run_headless(const Options& options);

}  // namespace wf::host
