#pragma once
// Strict reading of the animation files: every key is checked and every
// problem names where it is ("states[2].events[0].time: ...").

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "wf/core/math.h"

namespace wf::animation::detail {

using nlohmann::json;

// Thrown inside a file reader only; the reader's entry point turns it into
// its problem text.
struct ReadError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The document, or nothing with `problem` set (malformed or too deep).
std::optional<json> parse_document(std::string_view text, std::string& problem);

std::string key_path(const std::string& path, std::string_view key);
std::string index_path(const std::string& path, std::size_t index);

[[noreturn]] void fail(const std::string& path, const std::string& what);

const json& object_at(const json& j, const std::string& path);
const json& array_at(const json& j, const std::string& path);
void allow_keys(const json& object, const std::string& path,
                std::initializer_list<std::string_view> keys);
const json& required(const json& object, const std::string& path, std::string_view key);

std::string string_at(const json& j, const std::string& path);
float number_at(const json& j, const std::string& path);
bool bool_at(const json& j, const std::string& path);
vec3 vec3_at(const json& j, const std::string& path);

}  // namespace wf::animation::detail
