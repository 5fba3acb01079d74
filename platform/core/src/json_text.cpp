#include "json_text.h"

namespace wf {

std::optional<nlohmann::json> parse_json_text(std::string_view text, std::string& error) {
  bool too_deep = false;
  // Returning false drops the value, so nothing deeper than the limit is
  // ever built.
  const auto keep = [&too_deep](int depth, nlohmann::json::parse_event_t, const nlohmann::json&) {
    if (depth > kMaxJsonDepth) too_deep = true;
    return !too_deep;
  };
  try {
    nlohmann::json doc = nlohmann::json::parse(text, keep);
    if (too_deep) {
      error = "values nest too deeply (more than " + std::to_string(kMaxJsonDepth) + " levels)";
      return std::nullopt;
    }
    return doc;
  } catch (const nlohmann::json::exception& e) {  // syntax errors and numbers out of range
    error = std::string("malformed JSON: ") + e.what();
    return std::nullopt;
  }
}

}  // namespace wf
