#pragma once
// What the repaint pass drew, in GUI units (origin at the screen's top
// left, y down), back to front: screen-level drawing first, then the
// windows from the bottom one up. Headless runs inspect it; the window host
// turns it into quads.

#include <string>
#include <string_view>
#include <vector>

#include "wf/core/math.h"
#include "wf/imgui/rect.h"
#include "wf/imgui/style.h"

namespace wf::imgui {

struct DrawCommand {
  enum class Kind { picture, text };
  Kind kind = Kind::picture;
  Rect rect;                // where it is drawn
  Rect clip;                // nothing outside this is shown
  Color color{1, 1, 1, 1};  // tint (pictures) or text colour, the global tint applied
  // Pictures: the part shown, as fractions of the picture from its top left,
  // and whether its border stays unscaled.
  const Picture* picture = nullptr;
  Rect part{0, 0, 1, 1};
  bool nine_slice = false;
  Edges border;
  // Text: the characters (colour tags kept when rich), placed in `rect`.
  std::size_t text_begin = 0;
  std::size_t text_size = 0;
  int font_size = 0;
  bool bold = false;
  bool rich = false;
  bool wrap = false;
  Alignment alignment = Alignment::upper_left;
};

struct DrawData {
  std::vector<DrawCommand> commands;
  std::string text;              // the commands' characters
  vec2 screen{0, 0};             // the GUI screen's size
  std::size_t clipped_away = 0;  // drawing that fell wholly outside its clip rectangle

  std::string_view text_of(const DrawCommand& command) const {
    return std::string_view(text).substr(command.text_begin, command.text_size);
  }
  void clear() {
    commands.clear();
    text.clear();
    clipped_away = 0;
  }
};

}  // namespace wf::imgui
