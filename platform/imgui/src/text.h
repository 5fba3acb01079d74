#pragma once
// Lines of GUI text: words wrap at a width, '\n' breaks, and rich-text
// colour tags take no room. Shared by measuring and painting, so both agree.

#include <string_view>
#include <vector>

#include "wf/core/math.h"
#include "wf/imgui/text_metrics.h"

namespace wf::imgui {

struct TextLine {
  std::size_t begin = 0, end = 0;  // bytes of the text, the breaking blank excluded
  float width = 0;
};

// The code point at `i`, moving `i` past it; malformed bytes read as U+FFFD.
char32_t next_code_point(std::string_view text, std::size_t& i);
// The length of a colour tag ("<color=#rrggbb>", "<color=#rrggbbaa>" or
// "</color>") starting at `i`, else 0. An opening tag sets `color`.
std::size_t color_tag_at(std::string_view text, std::size_t i, Color* color, bool* closing);

// `wrap_width` <= 0 breaks only at '\n'. `out` is cleared first.
void break_lines(std::string_view text, TextMetrics& metrics, int size, bool bold, bool rich,
                 float wrap_width, std::vector<TextLine>& out);
vec2 measure_text(std::string_view text, TextMetrics& metrics, int size, bool bold, bool rich,
                  float wrap_width);
// The text without its colour tags.
std::string strip_color_tags(std::string_view text);

}  // namespace wf::imgui
