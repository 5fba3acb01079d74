#pragma once
// Where a run keeps its files, and the checks on the paths it is given that
// need the file system: run before anything is opened or written.

#include <filesystem>
#include <string>

#include "options.h"

namespace wf::host {

std::filesystem::path data_folder(const Options& options);
std::filesystem::path prefs_file(const Options& options);

// Why the paths cannot be used, in one line; empty when they can. The input
// script must be a regular file; nothing the run writes (the preference
// file, log, dump, screenshots) may be or lie inside the data folder, or be
// the input script; and no output but the preference file may be that file,
// its lock, a copy kept beside it or its folder.
std::string check_paths(const Options& options);

}  // namespace wf::host
