#pragma once
// Parses the engine's data files. Values nested deeper than any scene or
// settings file needs are refused while parsing, so a hostile file cannot
// exhaust the stack in later walks over the document.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace wf {

inline constexpr int kMaxJsonDepth = 256;

// The document, or nothing with `error` set to "malformed JSON: ..." or
// "values nest too deeply ...".
std::optional<nlohmann::json> parse_json_text(std::string_view text, std::string& error);

}  // namespace wf
