// Text form of the preference file: strict parsing and stable writing.

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "wf/core/prefs.h"

namespace wf {
namespace {

using Json = nlohmann::json;

constexpr int kFormatVersion = 1;
// A preference file nests three levels; this is far past any real one.
constexpr int kMaxDepth = 256;
// Messages quote at most this many bytes of a name or a value.
constexpr std::size_t kQuotedBytes = 40;

std::string_view shortened(std::string_view text, std::size_t bytes) {
  if (text.size() <= bytes) return text;
  // Never in the middle of a UTF-8 sequence.
  while (bytes > 0 && (static_cast<unsigned char>(text[bytes]) & 0xC0) == 0x80) --bytes;
  return text.substr(0, bytes);
}

// The text in quotes for a message: a long one is cut, and says so.
std::string json_quoted(std::string_view text) {
  const std::string_view kept = shortened(text, kQuotedBytes);
  std::string quoted = Json(std::string(kept)).dump(-1, ' ', false, Json::error_handler_t::replace);
  if (kept.size() < text.size()) quoted += "... (" + std::to_string(text.size()) + " bytes)";
  return quoted;
}

// A value as a message shows it: numbers and words as written, strings cut,
// arrays and objects by kind only, so no message grows with the value.
std::string described(const Json& value) {
  if (value.is_string()) return "the string " + json_quoted(value.get_ref<const std::string&>());
  if (value.is_structured()) return std::string("an ") + value.type_name();
  return value.dump();
}

// nlohmann's messages start with "[json.exception.<kind>] "; the rest says it
// all, though it may quote the last token read, which is cut.
std::string without_exception_tag(std::string_view message) {
  const auto end_of_tag = message.find("] ");
  if (message.starts_with("[json.exception.") && end_of_tag != std::string_view::npos) {
    message.remove_prefix(end_of_tag + 2);
  }
  constexpr std::size_t kLongest = 200;
  std::string text(shortened(message, kLongest));
  if (text.size() < message.size()) text += "...";
  return text;
}

// A first pass over the text that finds syntax errors and duplicated
// members; the document parser alone would keep a duplicate's last value.
class SyntaxCheck {
 public:
  const std::string& problem() const { return problem_; }

  bool null() { return true; }
  bool boolean(bool /*value*/) { return true; }
  bool number_integer(Json::number_integer_t /*value*/) { return true; }
  bool number_unsigned(Json::number_unsigned_t /*value*/) { return true; }
  bool number_float(Json::number_float_t /*value*/, const Json::string_t& /*text*/) { return true; }
  bool string(Json::string_t& /*value*/) { return true; }
  bool binary(Json::binary_t& /*value*/) { return true; }
  bool start_array(std::size_t /*size*/) { return enter(); }
  bool end_array() {
    --depth_;
    return true;
  }
  bool start_object(std::size_t /*size*/) {
    open_objects_.emplace_back();
    return enter();
  }
  bool end_object() {
    open_objects_.pop_back();
    --depth_;
    return true;
  }
  bool key(Json::string_t& key) {
    if (open_objects_.back().insert(key).second) return true;
    problem_ = "the member " + json_quoted(key) + " appears twice in one object";
    return false;
  }
  bool parse_error(std::size_t /*position*/, const std::string& /*last_token*/,
                   const nlohmann::detail::exception& error) {
    problem_ = "not JSON: " + without_exception_tag(error.what());
    return false;
  }

 private:
  bool enter() {
    if (++depth_ <= kMaxDepth) return true;
    problem_ = "values nest more than " + std::to_string(kMaxDepth) + " levels deep";
    return false;
  }

  std::vector<std::set<std::string, std::less<>>> open_objects_;
  int depth_ = 0;
  std::string problem_;
};

// Returns the value, or sets `error` and returns nothing.
std::optional<PrefValue> parse_int(const Json& value, std::string& error) {
  constexpr auto lowest = std::numeric_limits<int>::min();
  constexpr auto highest = std::numeric_limits<int>::max();
  if (value.is_number_unsigned()) {
    if (value.get<std::uint64_t>() <= static_cast<std::uint64_t>(highest)) {
      return static_cast<int>(value.get<std::uint64_t>());
    }
  } else if (value.is_number_integer()) {
    const auto number = value.get<std::int64_t>();
    if (number >= lowest && number <= highest) return static_cast<int>(number);
  } else {
    error = "int entry holds " + described(value);
    return std::nullopt;
  }
  error = "int value " + described(value) + " is out of range";
  return std::nullopt;
}

std::optional<PrefValue> parse_float(const Json& value, std::string& error) {
  if (value.is_string()) {
    const auto& text = value.get_ref<const std::string&>();
    if (text == "inf") return std::numeric_limits<float>::infinity();
    if (text == "-inf") return -std::numeric_limits<float>::infinity();
    if (text == "nan") return std::numeric_limits<float>::quiet_NaN();
    error = "float entry holds " + described(value);
    return std::nullopt;
  }
  if (!value.is_number()) {
    error = "float entry holds " + described(value);
    return std::nullopt;
  }
  const auto number = value.get<double>();
  const auto narrowed = static_cast<float>(number);
  if (!std::isfinite(number) || std::isinf(narrowed)) {
    error = "float value " + described(value) + " is out of range";
    return std::nullopt;
  }
  return narrowed;
}

std::optional<PrefValue> parse_entry(const Json& entry, std::string& error) {
  if (!entry.is_object() || entry.size() != 1) {
    error = "is not an object with one type tag";
    return std::nullopt;
  }
  const auto member = entry.begin();
  const std::string& tag = member.key();
  const Json& value = member.value();
  if (tag == "int") return parse_int(value, error);
  if (tag == "float") return parse_float(value, error);
  if (tag == "string") {
    if (value.is_string()) return value.get<std::string>();
    error = "string entry holds " + described(value);
    return std::nullopt;
  }
  error = "has the unknown type tag " + json_quoted(tag);
  return std::nullopt;
}

ParsedPrefs rejected(std::string reason) {
  ParsedPrefs parsed;
  parsed.error = std::move(reason);
  return parsed;
}

bool plain_ascii(std::string_view text) {
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte >= 0x7f || c == '"' || c == '\\') return false;
  }
  return true;
}

void append_string(std::string& out, std::string_view text, bool& replaced_invalid_utf8) {
  // Most keys and values need no escaping; only the rest goes through the
  // JSON writer (escapes and UTF-8 checks).
  if (plain_ascii(text)) {
    out += '"';
    out += text;
    out += '"';
    return;
  }
  const Json value = std::string(text);
  try {
    out += value.dump(-1, ' ', false, Json::error_handler_t::strict);
  } catch (const Json::type_error&) {
    replaced_invalid_utf8 = true;
    out += value.dump(-1, ' ', false, Json::error_handler_t::replace);
  }
}

// The shortest text that reads back to exactly `value`. The reader goes
// through double, so that path is checked too; if rounding twice ever
// disagreed, the exact double form is written instead.
void append_float(std::string& out, float value) {
  if (std::isnan(value)) {
    out += "\"nan\"";
    return;
  }
  if (std::isinf(value)) {
    out += value > 0 ? "\"inf\"" : "\"-inf\"";
    return;
  }
  char buffer[64];
  auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  double read_back = 0;
  std::from_chars(buffer, end, read_back);
  if (std::bit_cast<std::uint32_t>(static_cast<float>(read_back)) !=
      std::bit_cast<std::uint32_t>(value)) {
    end = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value)).ptr;
  }
  const std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
  out += text;
  // "1.0" rather than "1", so the file shows which numbers are floats.
  if (text.find_first_of(".e") == std::string_view::npos) out += ".0";
}

struct AppendValue {
  std::string& out;
  bool& replaced_invalid_utf8;

  void operator()(int value) const {
    out += "{\"int\": ";
    out += std::to_string(value);
    out += '}';
  }
  void operator()(float value) const {
    out += "{\"float\": ";
    append_float(out, value);
    out += '}';
  }
  void operator()(const std::string& value) const {
    out += "{\"string\": ";
    append_string(out, value, replaced_invalid_utf8);
    out += '}';
  }
};

}  // namespace

ParsedPrefs parse_prefs(std::string_view text) {
  SyntaxCheck syntax;
  if (!Json::sax_parse(text, &syntax)) return rejected(syntax.problem());
  const Json document = Json::parse(text);
  if (!document.is_object()) return rejected("the top level is not an object");
  for (const auto& [member, value] : document.items()) {
    if (member != "version" && member != "entries") {
      return rejected("unknown top-level member " + json_quoted(member));
    }
  }

  const auto version = document.find("version");
  if (version == document.end()) return rejected("no \"version\"");
  if (!version->is_number_integer() || *version != kFormatVersion) {
    return rejected("unknown version " + described(*version));
  }
  const auto entries = document.find("entries");
  if (entries == document.end()) return rejected("no \"entries\"");
  if (!entries->is_object()) return rejected("\"entries\" is not an object");

  ParsedPrefs parsed;
  for (const auto& [key, entry] : entries->items()) {
    std::string error;
    auto value = parse_entry(entry, error);
    if (value) {
      parsed.entries.emplace(key, std::move(*value));
    } else {
      parsed.dropped.push_back({key, "entry " + json_quoted(key) + " " + error});
    }
  }
  return parsed;
}

std::string format_prefs(const PrefEntries& entries, bool* replaced_invalid_utf8) {
  bool replaced = false;
  std::string out = "{\n  \"version\": " + std::to_string(kFormatVersion) + ",\n  \"entries\": {";
  // Entries are sorted by key bytes (the map's order), so equal stores give equal files.
  const char* separator = "\n    ";
  for (const auto& [key, value] : entries) {
    out += separator;
    separator = ",\n    ";
    append_string(out, key, replaced);
    out += ": ";
    std::visit(AppendValue{out, replaced}, value);
  }
  out += entries.empty() ? "}\n}\n" : "\n  }\n}\n";
  if (replaced_invalid_utf8 != nullptr) *replaced_invalid_utf8 = replaced;
  return out;
}

}  // namespace wf
