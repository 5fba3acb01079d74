#pragma once
// How a GUI element looks: a style per element kind, gathered by name in a
// skin. A style has six states (normal, hover, active, and the same three
// when the element is "on"), each a background picture and a text colour;
// the background is nine-sliced by `border`. Sizes are GUI units.

#include <map>
#include <string>
#include <string_view>

#include "wf/core/math.h"
#include "wf/imgui/picture.h"

namespace wf::imgui {

struct Edges {
  float left = 0, right = 0, top = 0, bottom = 0;
  float horizontal() const { return left + right; }
  float vertical() const { return top + bottom; }
  friend bool operator==(const Edges&, const Edges&) = default;
};

struct StyleState {
  const Picture* background = nullptr;  // none draws no background
  Color text{0, 0, 0, 1};
};

// Where the content sits inside the padded rectangle.
enum class Alignment {
  upper_left,
  upper_center,
  upper_right,
  middle_left,
  middle_center,
  middle_right,
  lower_left,
  lower_center,
  lower_right,
};

struct Style {
  std::string_view name;  // the skin's own copy of the name; copies of a style are cheap
  StyleState normal, hover, active;
  StyleState on_normal, on_hover, on_active;  // the states of an element that is on
  Edges border;            // picture pixels kept unscaled at each edge when nine-slicing
  Edges padding;           // between the rectangle and the content
  Edges margin;            // between this element and its neighbours in a layout group
  Edges overflow;          // the background is drawn this far outside the rectangle
  float fixed_width = 0;   // 0: from the content
  float fixed_height = 0;  // 0: from the content
  bool stretch_width = false;
  bool stretch_height = false;
  Alignment alignment = Alignment::upper_left;
  vec2 content_offset{0, 0};
  int font_size = 0;  // 0: the skin's font size
  bool bold = false;
  bool word_wrap = false;
  bool rich_text = true;  // <color=#rrggbb[aa]>...</color> tints the text between
  bool clip = false;      // the content is cut at the padded rectangle

  // The state an element in these conditions shows.
  const StyleState& state(bool hover, bool active, bool on) const;
};

// Named styles, read from a checked JSON file:
//
//   {"font_size": 20,
//    "styles": {"button": {"normal": {"background": "skin/button", "text": [1, 1, 1, 1]},
//                          "hover": {...}, "padding": [12, 12, 8, 8], "fixed_height": 64,
//                          "alignment": "middle_center", ...}}}
//
// Edges are written [left, right, top, bottom]. A "base" names a style
// defined earlier in the file to start from.
class Skin {
 public:
  // Throws std::runtime_error naming the source, the style and the key for
  // an unknown key, a wrong type or a picture that does not exist.
  static Skin parse(std::string_view json, std::string_view source, const Pictures& pictures);

  // The style by name; a missing name gives an empty style (nothing drawn,
  // no padding) and is logged once.
  const Style& style(std::string_view name) const;
  const Style* find(std::string_view name) const;
  void add(Style style);
  int font_size() const { return font_size_; }
  void set_font_size(int size) { font_size_ = size; }

 private:
  std::map<std::string, Style, std::less<>> styles_;
  int font_size_ = 20;
};

// A style with nothing drawn and no spacing.
const Style& empty_style();

}  // namespace wf::imgui
