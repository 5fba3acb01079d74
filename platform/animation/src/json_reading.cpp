/*
 * Parses JSON text and checks values one by one as a reader takes them out. Trouble found by
 * parse_document comes back in its problem text, while the checking functions throw ReadError by
 * way of fail, so a reader must catch that around its calls. Callers build each value's path with
 * key_path and index_path and pass it down, and the message begins with it.
 */
#include "json_reading.h"

#include <cmath>

namespace wf::animation::detail {

namespace {
// Far more than any animation file needs; refusing deeper values while
// parsing keeps a hostile file from exhausting the stack.
constexpr int kMaxDepth = 32;

// A dump longer than 40 bytes is cut to 37 plus three dots, so a quoted value adds at most 40
// bytes to a message.
std::string describe(const json& j) {
  std::string text = j.dump();
  if (text.size() > 40) text = text.substr(0, 37) + "...";
  return text;
}
}  // namespace

std::optional<json> parse_document(std::string_view text, std::string& problem) {
  bool too_deep = false;
  // Returning false discards the value, so once the limit is passed nothing more is kept. The
  // parse itself can still finish normally, which is why too_deep is tested afterwards.
  const auto keep = [&too_deep](int depth, json::parse_event_t, const json&) {
    if (depth > kMaxDepth) too_deep = true;
    return !too_deep;
  };
  try {
    json doc = json::parse(text, keep);
    if (too_deep) {
      problem = "values nest too deeply (more than " + std::to_string(kMaxDepth) + " levels)";
      return std::nullopt;
    }
    return doc;
  } catch (const json::exception& e) {
    problem = std::string("malformed JSON: ") + e.what();
    return std::nullopt;
  }
}

std::string key_path(const std::string& path, std::string_view key) {
  return path.empty() ? std::string(key) : path + "." + std::string(key);
}

std::string index_path(const std::string& path, std::size_t index) {
  return path + "[" + std::to_string(index) + "]";
}

void fail(const std::string& path, const std::string& what) {
  throw ReadError(path.empty() ? what : path + ": " + what);
}

const json& object_at(const json& j, const std::string& path) {
  if (!j.is_object()) fail(path, "expected an object, got " + describe(j));
  return j;
}

const json& array_at(const json& j, const std::string& path) {
  if (!j.is_array()) fail(path, "expected a list, got " + describe(j));
  return j;
}

void allow_keys(const json& object, const std::string& path,
                std::initializer_list<std::string_view> keys) {
  for (const auto& [key, unused] : object.items()) {
    bool known = false;
    for (std::string_view k : keys) known = known || k == key;
    if (!known) fail(key_path(path, key), "unknown key");
  }
}

// The result refers into the given object and lives only as long as the document does.
const json& required(const json& object, const std::string& path, std::string_view key) {
  const auto it = object.find(key);
  if (it == object.end()) fail(key_path(path, key), "missing");
  return *it;
}

std::string string_at(const json& j, const std::string& path) {
  if (!j.is_string()) fail(path, "expected a string, got " + describe(j));
  return j.get<std::string>();
}

float number_at(const json& j, const std::string& path) {
  if (!j.is_number()) fail(path, "expected a number, got " + describe(j));
  const double v = j.get<double>();
  if (!std::isfinite(v) || std::abs(v) > 1e9) fail(path, "expected a finite number");
  return static_cast<float>(v);
}

bool bool_at(const json& j, const std::string& path) {
  if (!j.is_boolean()) fail(path, "expected true or false, got " + describe(j));
  return j.get<bool>();
}

vec3 vec3_at(const json& j, const std::string& path) {
  // The length must be settled before indexing, because reading past the end of a const array is
  // undefined. A bad component is reported under the path of the whole vector.
  if (!j.is_array() || j.size() != 3) fail(path, "expected [x, y, z], got " + describe(j));
  return {number_at(j[0], path), number_at(j[1], path), number_at(j[2], path)};
}

}  // namespace wf::animation::detail
