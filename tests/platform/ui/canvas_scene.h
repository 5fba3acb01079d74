#pragma once
// Scene text for canvas tests: elements laid out from their canvas's
// bottom-left corner in reference units.

#include <fmt/format.h>

#include <string>
#include <string_view>

namespace wf::test {

// A UiRect whose bottom-left corner sits at (x, y) with the given size.
inline std::string rect_at(float x, float y, float width, float height) {
  return fmt::format(
      R"({{"type": "UiRect", "fields": {{"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
          "anchoredPosition": [{}, {}], "sizeDelta": [{}, {}]}}}})",
      x, y, width, height);
}

// An object with `components` (JSON objects joined by commas).
inline std::string element(std::string_view name, std::string_view components,
                           std::string_view children = "") {
  return fmt::format(R"({{"name": "{}", "components": [{}], "children": [{}]}})", name, components,
                     children);
}

inline std::string canvas(std::string_view name, std::string_view children, int sort_order = 0,
                          std::string_view reference = "[1280, 720]") {
  return element(name,
                 fmt::format(R"({{"type": "Canvas", "fields": {{"referenceResolution": {},
                     "sortOrder": {}}}}})",
                             reference, sort_order),
                 children);
}

inline std::string scene(std::string_view roots) {
  return fmt::format(R"({{"name": "Test", "objects": [{}]}})", roots);
}

}  // namespace wf::test
