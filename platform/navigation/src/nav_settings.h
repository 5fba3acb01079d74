#pragma once
// The "navigation" section of a scene's settings.

#include <nlohmann/json_fwd.hpp>
#include <string>

#include "wf/navigation/nav_mesh.h"

namespace wf::navigation::detail {

// Reads the keys present into `out`; returns what is wrong ("" when nothing),
// starting with the key: ".agentRadius: expected a number", or ": ..." for
// the section itself.
std::string read_settings(const nlohmann::json& section, NavBuildSettings& out);

}  // namespace wf::navigation::detail
