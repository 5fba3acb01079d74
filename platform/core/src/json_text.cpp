#include "json_text.h"

#include <unordered_set>
#include <vector>

namespace wf {
namespace {

using json = nlohmann::json;

// Messages quote at most this many bytes of a key.
constexpr std::size_t kQuotedKey = 60;

std::string quoted_key(const std::string& key) {
  std::string text = key.size() <= kQuotedKey ? key : key.substr(0, kQuotedKey) + "...";
  return json(text).dump(-1, ' ', false, json::error_handler_t::replace);
}

// Builds the document in one pass, linear in the text: refuses values nested
// past the limit and members repeated in one object (a plain parse would
// keep the last silently). It follows where it is, so a repeated member is
// named with the scene object holding it: an object in an "objects",
// "children" or "templates" array whose "name" came before.
class Reader {
 public:
  explicit Reader(json& document) : dom_(document, true) {}

  const std::string& error() const { return error_; }

  bool null() { return element() && dom_.null(); }
  bool boolean(bool value) { return element() && dom_.boolean(value); }
  bool number_integer(json::number_integer_t value) {
    return element() && dom_.number_integer(value);
  }
  bool number_unsigned(json::number_unsigned_t value) {
    return element() && dom_.number_unsigned(value);
  }
  bool number_float(json::number_float_t value, const json::string_t& text) {
    return element() && dom_.number_float(value, text);
  }
  bool string(json::string_t& value) {
    if (!element()) return false;
    if (!open_.empty() && open_.back().scene_object && open_.back().key == "name") {
      open_.back().name = value;
    }
    return dom_.string(value);
  }
  bool binary(json::binary_t& value) { return element() && dom_.binary(value); }

  bool start_object(std::size_t size) {
    if (!element() || !enter(true)) return false;
    return dom_.start_object(size);
  }
  bool key(json::string_t& key) {
    Frame& frame = open_.back();
    if (!key_sets_[frame.object_depth].insert(key).second) {
      error_ = "the key " + quoted_key(key) + " appears twice in one object (" + place() + ")";
      return false;
    }
    frame.key = key;
    return dom_.key(key);
  }
  bool end_object() {
    open_.pop_back();
    --objects_open_;
    return dom_.end_object();
  }
  bool start_array(std::size_t size) {
    if (!element() || !enter(false)) return false;
    return dom_.start_array(size);
  }
  bool end_array() {
    open_.pop_back();
    return dom_.end_array();
  }

  bool parse_error(std::size_t /*position*/, const std::string& /*last_token*/,
                   const nlohmann::detail::exception& error) {
    error_ = std::string("malformed JSON: ") + error.what();
    return false;
  }

 private:
  struct Frame {
    bool is_object = false;
    bool scene_object = false;
    std::size_t object_depth = 0;  // index into key_sets_ for objects
    std::size_t next_index = 0;    // arrays: index of the next element
    std::string key;               // objects: the member being read
    std::string name;              // scene objects: their "name", once read
  };

  // Counts a value into the array that holds it.
  bool element() {
    if (!open_.empty() && !open_.back().is_object) ++open_.back().next_index;
    return true;
  }

  bool enter(bool is_object) {
    if (open_.size() >= static_cast<std::size_t>(kMaxJsonDepth)) {
      error_ = "values nest too deeply (more than " + std::to_string(kMaxJsonDepth) + " levels)";
      return false;
    }
    Frame frame;
    frame.is_object = is_object;
    if (is_object) {
      frame.scene_object = open_.size() >= 2 && !open_.back().is_object &&
                           is_object_list(open_[open_.size() - 2].key);
      frame.object_depth = objects_open_++;
      if (key_sets_.size() < objects_open_) key_sets_.resize(objects_open_);
      key_sets_[frame.object_depth].clear();
    }
    open_.push_back(std::move(frame));
    return true;
  }

  static bool is_object_list(const std::string& key) {
    return key == "objects" || key == "children" || key == "templates";
  }

  // "object /Canvas/Bar, at /objects/0/children/1/fields", or just the
  // location outside any named object.
  std::string place() const {
    std::string object;
    std::string location;
    for (const Frame& frame : open_) {
      if (frame.scene_object && !frame.name.empty()) object += "/" + frame.name;
      if (&frame == &open_.back()) break;
      location += "/" + (frame.is_object ? frame.key : std::to_string(frame.next_index - 1));
    }
    if (location.empty()) location = "the top level";
    return object.empty() ? "at " + location : "object \"" + object + "\", at " + location;
  }

  nlohmann::detail::json_sax_dom_parser<json> dom_;
  std::vector<Frame> open_;
  std::vector<std::unordered_set<std::string>> key_sets_;
  std::size_t objects_open_ = 0;
  std::string error_;
};

}  // namespace

std::optional<nlohmann::json> parse_json_text(std::string_view text, std::string& error) {
  json document;
  Reader reader(document);
  try {
    if (json::sax_parse(text, &reader)) return document;
    error = reader.error();
  } catch (const json::exception& e) {  // numbers out of range
    error = std::string("malformed JSON: ") + e.what();
  }
  return std::nullopt;
}

}  // namespace wf
