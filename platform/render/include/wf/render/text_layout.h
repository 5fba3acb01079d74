#pragma once
// Lines of text in a box: words wrap at the box's width (a word longer than
// a whole line breaks between letters), '\n' starts a new line, and each
// line is aligned left, centred or right in the box.

#include <string>
#include <string_view>
#include <vector>

#include "wf/ui/canvas.h"

namespace wf::render {

// Pen advances of a face at one size, in pixels.
class Advances {
 public:
  virtual ~Advances() = default;
  virtual float advance(char32_t code) = 0;
  virtual float kerning(char32_t left, char32_t right) = 0;
};

struct PlacedGlyph {
  char32_t code;
  float x;  // pen position from the box's left edge
  int line;
};

struct TextLayout {
  std::vector<PlacedGlyph> glyphs;  // blanks between words on a line included
  std::vector<float> line_widths;
  int line_count() const { return static_cast<int>(line_widths.size()); }
};

// Without `wrap`, or with no width to wrap at, only '\n' breaks lines (and a
// centred or right-aligned line wider than the box overhangs it).
TextLayout layout_text(std::u32string_view text, Advances& advances, float box_width, bool wrap,
                       ui::TextAlignment alignment);
// The same into `out`, whose room is reused.
void layout_text(std::u32string_view text, Advances& advances, float box_width, bool wrap,
                 ui::TextAlignment alignment, TextLayout& out);

// Malformed bytes each become U+FFFD.
std::u32string decode_utf8(std::string_view text);
// The same into `out`, whose room is reused.
void decode_utf8(std::string_view text, std::u32string& out);

}  // namespace wf::render
