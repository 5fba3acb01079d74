#include "json_text.h"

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
// "children" or "templates" array whose "name" came before. With a sink,
// each element of the top-level "objects" list goes to the sink once it is
// read and leaves the document.
class Reader {
 public:
  Reader(json& document, const ObjectSink* sink) : root_(document), sink_(sink) {}

  const std::string& error() const { return error_; }

  bool null() { return element() && put(json(nullptr)); }
  bool boolean(bool value) { return element() && put(json(value)); }
  bool number_integer(json::number_integer_t value) { return element() && put(json(value)); }
  bool number_unsigned(json::number_unsigned_t value) { return element() && put(json(value)); }
  bool number_float(json::number_float_t value, const json::string_t& /*text*/) {
    return element() && put(json(value));
  }
  bool string(json::string_t& value) {
    if (!element()) return false;
    if (!open_.empty() && open_.back().scene_object && open_.back().key == "name") {
      open_.back().name = value;
    }
    return put(json(std::move(value)));
  }
  bool binary(json::binary_t& value) { return element() && put(json::binary(std::move(value))); }

  bool start_object(std::size_t /*size*/) {
    if (!element() || !enter(true)) return false;
    values_.push_back(put(json(json::value_t::object)));
    return true;
  }
  bool key(json::string_t& key) {
    Frame& frame = open_.back();
    auto [member, added] = values_.back()->get_ref<json::object_t&>().try_emplace(key);
    if (!added) {
      error_ = "the key " + quoted_key(key) + " appears twice in one object (" + place() + ")";
      return false;
    }
    frame.key = key;
    member_ = &member->second;
    return true;
  }
  bool end_object() {
    open_.pop_back();
    values_.pop_back();
    if (sink_ != nullptr && in_top_level_objects()) {
      json::array_t& objects = values_.back()->get_ref<json::array_t&>();
      (*sink_)(objects.back());
      objects.pop_back();
    }
    return true;
  }
  bool start_array(std::size_t /*size*/) {
    if (!element() || !enter(false)) return false;
    values_.push_back(put(json(json::value_t::array)));
    return true;
  }
  bool end_array() {
    open_.pop_back();
    values_.pop_back();
    return true;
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
    std::size_t next_index = 0;  // arrays: index of the next element
    std::string key;             // objects: the member being read
    std::string name;            // scene objects: their "name", once read
  };

  // Places a value read into what holds it: the document itself, the array
  // open or the member whose key came last.
  json* put(json&& value) {
    if (values_.empty()) {
      root_ = std::move(value);
      return &root_;
    }
    json& holder = *values_.back();
    if (holder.is_array()) {
      json::array_t& items = holder.get_ref<json::array_t&>();
      items.push_back(std::move(value));
      return &items.back();
    }
    *member_ = std::move(value);
    return member_;
  }

  // Just closed an element of the top-level object's "objects" list?
  bool in_top_level_objects() const {
    return open_.size() == 2 && open_[0].is_object && open_[0].key == "objects" &&
           !open_[1].is_object;
  }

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

  json& root_;
  const ObjectSink* sink_;
  std::vector<json*> values_;  // the objects and arrays open, outermost first
  json* member_ = nullptr;     // in an object, the member whose key came last
  std::vector<Frame> open_;
  std::string error_;
};

std::optional<nlohmann::json> read(std::string_view text, std::string& error,
                                   const ObjectSink* sink) {
  json document;
  Reader reader(document, sink);
  try {
    if (json::sax_parse(text, &reader)) return document;
    error = reader.error();
  } catch (const json::exception& e) {  // numbers out of range
    error = std::string("malformed JSON: ") + e.what();
  }
  return std::nullopt;
}

}  // namespace

std::optional<nlohmann::json> parse_json_text(std::string_view text, std::string& error) {
  return read(text, error, nullptr);
}

std::optional<nlohmann::json> parse_json_text(std::string_view text, std::string& error,
                                              const ObjectSink& each_object) {
  return read(text, error, &each_object);
}

}  // namespace wf
