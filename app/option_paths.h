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
// script must be a regular file; no output (log, dump, screenshot) may be
// the preference file, its folder or the data folder.
std::string check_paths(const Options& options);

}  // namespace wf::host
