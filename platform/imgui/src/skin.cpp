/*
 * Reads a GUI skin from JSON and answers which style, and which state of it, to draw with.
 * Skin::parse walks the "styles" object, starts each style from its base if it names one,
 * overrides the fields given and adds the result to the skin. Wrong types and unknown keys throw
 * an error that names the source, and within a style also the style and key, so a faulty skin is
 * refused as a whole. Looking up a missing style at run time is milder: it warns and gives the
 * empty style.
 */
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

#include "fmt/format.h"
#include "wf/core/log.h"
#include "wf/imgui/style.h"

namespace wf::imgui {

namespace {

using nlohmann::json;

// Checks and converts the values of one style. It holds the source and the pictures without owning
// them, so it must not outlive the parse call; source and style serve to place the error messages.
struct Reader {
  std::string_view source;
  std::string style;
  const Pictures& pictures;

  [[noreturn]] void fail(std::string_view key, std::string_view problem) const {
    throw std::runtime_error(
        fmt::format("{}: style \"{}\": \"{}\": {}", source, style, key, problem));
  }
  float number(const json& v, std::string_view key) const {
    if (!v.is_number()) fail(key, "expected a number");
    return v.get<float>();
  }
  bool flag(const json& v, std::string_view key) const {
    if (!v.is_boolean()) fail(key, "expected true or false");
    return v.get<bool>();
  }
  Edges edges(const json& v, std::string_view key) const {
    if (!v.is_array() || v.size() != 4) fail(key, "expected [left, right, top, bottom]");
    return {number(v[0], key), number(v[1], key), number(v[2], key), number(v[3], key)};
  }
  vec2 pair(const json& v, std::string_view key) const {
    if (!v.is_array() || v.size() != 2) fail(key, "expected [x, y]");
    return {number(v[0], key), number(v[1], key)};
  }
  Color color(const json& v, std::string_view key) const {
    if (!v.is_array() || (v.size() != 3 && v.size() != 4))
      fail(key, "expected [r, g, b] or [r, g, b, a]");
    // Three numbers mean an opaque colour: [1, 0, 0] reads as 1, 0, 0, 1.
    return {number(v[0], key), number(v[1], key), number(v[2], key),
            v.size() == 4 ? number(v[3], key) : 1.0f};
  }
  // `out` comes in holding the state as inherited and only the keys present are changed. A style
  // that gives just "text" for "hover" therefore keeps its base's hover background.
  StyleState state(const json& v, std::string_view key, StyleState out) const {
    if (!v.is_object()) fail(key, "expected {\"background\": ..., \"text\": ...}");
    for (const auto& [name, value] : v.items()) {
      if (name == "background") {
        if (value.is_null()) {
          // Null removes an inherited background, which leaving the key out would keep.
          out.background = nullptr;
          continue;
        }
        if (!value.is_string()) fail(key, "background: expected a picture path or null");
        out.background = pictures.find(value.get<std::string>());
        if (out.background == nullptr)
          fail(key, fmt::format("no picture \"{}\"", value.get<std::string>()));
      } else if (name == "text") {
        out.text = color(value, key);
      } else {
        fail(key, fmt::format("unknown key \"{}\"", name));
      }
    }
    return out;
  }
  // The place in kNames is cast to the enum value, so the list must stay in the order of
  // Alignment: "middle_left" is entry 3 and gives the value 3.
  Alignment alignment(const json& v, std::string_view key) const {
    static constexpr std::string_view kNames[] = {"upper_left",  "upper_center",  "upper_right",
                                                  "middle_left", "middle_center", "middle_right",
                                                  "lower_left",  "lower_center",  "lower_right"};
    if (v.is_string()) {
      for (int i = 0; i < 9; ++i) {
        if (v.get<std::string>() == kNames[i]) return static_cast<Alignment>(i);
      }
    }
    fail(key, "expected upper_left, upper_center, ... lower_right");
  }
};

}  // namespace

const StyleState& Style::state(bool hovered, bool held, bool on) const {
  // A state without a background of its own falls back to its normal one.
  const StyleState& base = on ? on_normal : normal;
  // Held wins over hovered, so a pressed control does not look merely hovered.
  const StyleState& wanted = held      ? (on ? on_active : active)
                             : hovered ? (on ? on_hover : hover)
                                       : base;
  // The fallback takes the whole normal state, text colour included. If the normal state has no
  // background either, the wanted one is returned, so a style made only of text can still change
  // colour on hover.
  return wanted.background != nullptr || base.background == nullptr ? wanted : base;
}

// One shared object for the whole program. begin_area and begin_layout_group compare against its
// address, so a copy of it would count as a real style.
const Style& empty_style() {
  static const Style style = [] {
    Style s;
    s.name = "none";
    return s;
  }();
  return style;
}

Skin Skin::parse(std::string_view text, std::string_view source, const Pictures& pictures) {
  // The last argument turns exceptions off; bad JSON comes back as a discarded value, which the
  // next check turns into an error naming the source.
  const json root = json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    throw std::runtime_error(fmt::format("{}: not a JSON object", source));
  }
  Skin skin;
  for (const auto& [key, value] : root.items()) {
    if (key == "font_size") {
      if (!value.is_number_integer() || value.get<int>() <= 0) {
        throw std::runtime_error(
            fmt::format("{}: \"font_size\": expected a positive whole number", source));
      }
      skin.font_size_ = value.get<int>();
    } else if (key != "styles") {
      throw std::runtime_error(fmt::format("{}: unknown key \"{}\"", source, key));
    }
  }
  if (!root.contains("styles") || !root["styles"].is_object()) {
    throw std::runtime_error(fmt::format("{}: \"styles\": expected an object", source));
  }
  // nlohmann::json keeps the keys of an object sorted, so styles are read in the order of their
  // names, not of the text. A base must have been read already, so its name has to sort before
  // that of the style using it.
  for (const auto& [name, body] : root["styles"].items()) {
    Reader r{source, name, pictures};
    if (!body.is_object()) r.fail("", "expected an object");
    Style s;
    if (body.contains("base")) {
      if (!body["base"].is_string()) r.fail("base", "expected a style name");
      const Style* base = skin.find(body["base"].get<std::string>());
      if (base == nullptr) r.fail("base", "names no style defined before");
      s = *base;
    }
    // Set after the base was copied, since the copy brought the base's name along.
    s.name = name;
    for (const auto& [key, v] : body.items()) {
      if (key == "base") continue;
      if (key == "normal")
        s.normal = r.state(v, key, s.normal);
      else if (key == "hover")
        s.hover = r.state(v, key, s.hover);
      else if (key == "active")
        s.active = r.state(v, key, s.active);
      else if (key == "on_normal")
        s.on_normal = r.state(v, key, s.on_normal);
      else if (key == "on_hover")
        s.on_hover = r.state(v, key, s.on_hover);
      else if (key == "on_active")
        s.on_active = r.state(v, key, s.on_active);
      else if (key == "border")
        s.border = r.edges(v, key);
      else if (key == "padding")
        s.padding = r.edges(v, key);
      else if (key == "margin")
        s.margin = r.edges(v, key);
      else if (key == "overflow")
        s.overflow = r.edges(v, key);
      else if (key == "fixed_width")
        s.fixed_width = r.number(v, key);
      else if (key == "fixed_height")
        s.fixed_height = r.number(v, key);
      else if (key == "stretch_width")
        s.stretch_width = r.flag(v, key);
      else if (key == "stretch_height")
        s.stretch_height = r.flag(v, key);
      else if (key == "alignment")
        s.alignment = r.alignment(v, key);
      else if (key == "content_offset")
        s.content_offset = r.pair(v, key);
      else if (key == "font_size")
        s.font_size = static_cast<int>(r.number(v, key));
      else if (key == "bold")
        s.bold = r.flag(v, key);
      else if (key == "word_wrap")
        s.word_wrap = r.flag(v, key);
      else if (key == "rich_text")
        s.rich_text = r.flag(v, key);
      else if (key == "clip")
        s.clip = r.flag(v, key);
      else
        r.fail(key, "unknown key");
    }
    skin.add(std::move(s));
  }
  return skin;
}

// A style of the same name is replaced.
void Skin::add(Style style) {
  auto [at, added] = styles_.insert_or_assign(std::string(style.name), style);
  at->second.name = at->first;
}

const Style* Skin::find(std::string_view name) const {
  const auto found = styles_.find(name);
  return found != styles_.end() ? &found->second : nullptr;
}

const Style& Skin::style(std::string_view name) const {
  if (const Style* found = find(name)) return *found;
  // Shared by all skins and kept until the program ends, so a name asked for in every frame is
  // warned about only once.
  static std::set<std::string, std::less<>> reported;
  if (!reported.contains(name)) {
    reported.emplace(name);
    log::warning("imgui: the skin has no style \"{}\"", name);
  }
  return empty_style();
}

// Pictures added by hand have no borders; adding a name again replaces its size.
void PictureTable::add(const std::string& name, glm::ivec2 size) {
  pictures_.insert_or_assign(name, Picture{name, size, {0, 0, 0, 0}});
}

const Picture* PictureTable::find(std::string_view path) const {
  const auto found = pictures_.find(path);
  return found != pictures_.end() ? &found->second : nullptr;
}

}  // namespace wf::imgui
