#pragma once
// Parses the engine's data files. Values nested deeper than any scene or
// settings file needs are refused while parsing, so a hostile file cannot
// exhaust the stack in later walks over the document.

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace wf {

inline constexpr int kMaxJsonDepth = 256;

// The document, or nothing with `error` set to "malformed JSON: ..." or
// "values nest too deeply ...".
std::optional<nlohmann::json> parse_json_text(std::string_view text, std::string& error);

// Takes each element of a scene file's top-level "objects" list as soon as
// it is read; it may throw, which ends the parse.
using ObjectSink = std::function<void(const nlohmann::json&)>;

// As above, but each element of the top-level "objects" list goes to
// `each_object` once read and is left out of the document returned, so a
// file's objects are never all held at once. An error found later in the
// text comes after the sink has taken the elements before it.
std::optional<nlohmann::json> parse_json_text(std::string_view text, std::string& error,
                                              const ObjectSink& each_object);

}  // namespace wf
