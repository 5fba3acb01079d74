/*
 * Splits UTF-8 text into lines and measures it, leaving colour tags out of the width. break_lines
 * walks the text once by code point, asks TextMetrics for each advance and remembers the last
 * blank as the place to break; measure_text turns its lines into a width and a height.
 * color_tag_at is the one place that decides what counts as a tag, so breaking and stripping agree
 * on it.
 */
#include "text.h"

#include <algorithm>
#include <string>

namespace wf::imgui {

namespace {

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

float advance_of(TextMetrics& metrics, char32_t code, int size, bool bold) {
  return code == '\n' ? 0.0f : metrics.advance(code, size, bold);
}

}  // namespace

// `i` must be inside the text. Malformed input moves `i` by a single byte, so callers' loops still
// advance and the bytes after it are read afresh.
char32_t next_code_point(std::string_view text, std::size_t& i) {
  const auto lead = static_cast<unsigned char>(text[i]);
  const int length = lead < 0x80         ? 1
                     : (lead >> 5) == 6  ? 2
                     : (lead >> 4) == 14 ? 3
                     : (lead >> 3) == 30 ? 4
                                         : 0;
  if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) {
    ++i;
    return 0xFFFD;
  }
  // The mask keeps the payload bits of the first byte. For C3 A9 the length is 2, C3 gives 3, and
  // 3 shifted by 6 bits with 0x29 added is U+00E9.
  char32_t code = length == 1 ? lead : lead & (0x7F >> length);
  for (int k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
    if ((next >> 6) != 2) {
      ++i;
      return 0xFFFD;
    }
    code = (code << 6) | (next & 0x3F);
  }
  i += static_cast<std::size_t>(length);
  return code;
}

// Anything not exactly a tag returns 0 and leaves the outputs untouched, so it shows as plain
// text. "<color=#ff8000>" has its '>' at 14, gives 1, 0.5 (rounded) and 0 with alpha 1, and
// returns 15. Both outputs may be null.
std::size_t color_tag_at(std::string_view text, std::size_t i, Color* color, bool* closing) {
  if (text[i] != '<') return 0;
  const std::string_view rest = text.substr(i);
  if (rest.starts_with("</color>")) {
    if (closing != nullptr) *closing = true;
    return 8;
  }
  if (!rest.starts_with("<color=#")) return 0;
  const std::size_t close = rest.find('>');
  if (close == std::string_view::npos) return 0;
  const std::string_view digits = rest.substr(8, close - 8);
  if (digits.size() != 6 && digits.size() != 8) return 0;
  float channels[4] = {1, 1, 1, 1};
  for (std::size_t c = 0; c < digits.size() / 2; ++c) {
    const int high = hex_digit(digits[c * 2]), low = hex_digit(digits[c * 2 + 1]);
    if (high < 0 || low < 0) return 0;
    channels[c] = static_cast<float>(high * 16 + low) / 255.0f;
  }
  if (color != nullptr) *color = {channels[0], channels[1], channels[2], channels[3]};
  if (closing != nullptr) *closing = false;
  return close + 1;
}

void break_lines(std::string_view text, TextMetrics& metrics, int size, bool bold, bool rich,
                 float wrap_width, std::vector<TextLine>& out) {
  out.clear();
  TextLine line;
  // The last blank of the line: where it breaks when the next word does not fit.
  std::size_t blank = std::string_view::npos;
  float width_before_blank = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    if (rich) {
      if (const std::size_t tag = color_tag_at(text, i, nullptr, nullptr)) {
        i += tag;
        continue;
      }
    }
    const std::size_t at = i;
    const char32_t code = next_code_point(text, i);
    if (code == '\n') {
      line.end = at;
      out.push_back(line);
      line = {i, i, 0};
      blank = std::string_view::npos;
      continue;
    }
    const float advance = advance_of(metrics, code, size, bold);
    if (code == ' ') {
      blank = at;
      width_before_blank = line.width;
    }
    // A blank never starts a new line, so it may hang over the edge, and a line takes at least one
    // character even if that is too wide, or the loop would not advance. With a width of 50 and
    // advances of 10, "ab cdefg" overflows at 'e' and breaks at the blank: "ab" with width 20,
    // then "cdefg".
    if (wrap_width > 0 && line.width + advance > wrap_width && at > line.begin && code != ' ') {
      if (blank != std::string_view::npos) {
        // Break at the blank; the word after it starts the next line.
        out.push_back({line.begin, blank, width_before_blank});
        const std::size_t next_begin = blank + 1;
        line = {next_begin, next_begin, 0};
        blank = std::string_view::npos;
        // Goes back to the start of the word, so its letters are counted again for the new line.
        i = next_begin;
        continue;
      }
      // A word longer than the line breaks between letters.
      line.end = at;
      out.push_back(line);
      // The letter is already read, so the new line starts at it and its width is added just
      // below.
      line = {at, at, 0};
    }
    line.width += advance;
    line.end = i;
  }
  line.end = text.size();
  // The last line is added even when empty: empty text gives one line, and text ending in '\n'
  // gives an empty line after it.
  out.push_back(line);
}

vec2 measure_text(std::string_view text, TextMetrics& metrics, int size, bool bold, bool rich,
                  float wrap_width) {
  // Kept between calls to reuse its memory; break_lines clears it first.
  static thread_local std::vector<TextLine> lines;
  break_lines(text, metrics, size, bold, rich, wrap_width, lines);
  float width = 0;
  for (const TextLine& line : lines) width = std::max(width, line.width);
  return {width, static_cast<float>(lines.size()) * metrics.line_height(size, bold)};
}

std::string strip_color_tags(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    if (const std::size_t tag = color_tag_at(text, i, nullptr, nullptr)) {
      i += tag;
      continue;
    }
    // Copying byte by byte keeps UTF-8 whole, as '<' does not occur inside a multi-byte character.
    out.push_back(text[i++]);
  }
  return out;
}

}  // namespace wf::imgui
