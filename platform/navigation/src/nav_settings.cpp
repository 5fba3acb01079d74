/*
 * Copies the numeric keys of a JSON object into the matching float fields through a table of
 * member pointers, stopping at the first key that is unknown or not a number.
 */
#include "nav_settings.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <utility>

namespace wf::navigation::detail {

std::string read_settings(const nlohmann::json& section, NavBuildSettings& out) {
  if (!section.is_object()) return ": expected an object";
  const std::array<std::pair<const char*, float NavBuildSettings::*>, 6> keys{{
      {"agentRadius", &NavBuildSettings::agent_radius},
      {"agentHeight", &NavBuildSettings::agent_height},
      {"maxClimb", &NavBuildSettings::max_climb},
      {"maxSlope", &NavBuildSettings::max_slope_degrees},
      {"cellSize", &NavBuildSettings::cell_size},
      {"cellHeight", &NavBuildSettings::cell_height},
  }};
  for (const auto& item : section.items()) {
    const std::string& key = item.key();
    const nlohmann::json& value = item.value();
    const auto known =
        std::find_if(keys.begin(), keys.end(), [&key](const auto& k) { return key == k.first; });
    if (known == keys.end()) return "." + key + ": unknown key";
    if (!value.is_number()) return "." + key + ": expected a number";
    // Written at once, so keys handled before a faulty one stay changed in `out`; callers that
    // need all or nothing must read into a scratch object.
    out.*(known->second) = value.get<float>();
  }
  return {};
}

}  // namespace wf::navigation::detail
