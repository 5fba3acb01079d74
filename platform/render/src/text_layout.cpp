#include "wf/render/text_layout.h"

namespace wf::render {

namespace {

constexpr float kSlack = 0.01f;  // rounding room before a line counts as too long

// Builds one line after another, holding back the blanks between words
// until the next word shows whether it stays on the line.
class LineBuilder {
 public:
  LineBuilder(TextLayout& out, Advances& advances, float box_width, bool wrapping,
              TextAlignment alignment)
      : out_(out),
        advances_(advances),
        box_width_(box_width),
        wrapping_(wrapping),
        alignment_(alignment) {}

  void blank() { pending_blanks_ += U' '; }

  void word(std::u32string_view word) {
    if (wrapping_ && has_letters_ &&
        pen_after(pending_blanks_ + std::u32string(word)) > box_width_ + kSlack) {
      end_line();
    }
    for (const char32_t code : pending_blanks_) place(code);
    pending_blanks_.clear();
    for (const char32_t code : word) {
      if (wrapping_ && has_letters_ && pen_after(std::u32string(1, code)) > box_width_ + kSlack) {
        end_line();
      }
      place(code);
      width_ = pen_;
      has_letters_ = true;
    }
  }

  void end_line() {
    float offset = 0;
    if (alignment_ == TextAlignment::center) offset = (box_width_ - width_) / 2;
    if (alignment_ == TextAlignment::right) offset = box_width_ - width_;
    const int line = out_.line_count();
    for (PlacedGlyph& glyph : line_) {
      glyph.x += offset;
      glyph.line = line;
      out_.glyphs.push_back(glyph);
    }
    out_.line_widths.push_back(width_);
    line_.clear();
    pending_blanks_.clear();
    pen_ = width_ = 0;
    previous_ = 0;
    has_letters_ = false;
  }

 private:
  float step(char32_t code, char32_t previous) {
    return (previous != 0 ? advances_.kerning(previous, code) : 0) + advances_.advance(code);
  }

  float pen_after(std::u32string_view codes) {
    float pen = pen_;
    char32_t previous = previous_;
    for (const char32_t code : codes) {
      pen += step(code, previous);
      previous = code;
    }
    return pen;
  }

  void place(char32_t code) {
    const float kern = previous_ != 0 ? advances_.kerning(previous_, code) : 0;
    line_.push_back({code, pen_ + kern, 0});
    pen_ += kern + advances_.advance(code);
    previous_ = code;
  }

  TextLayout& out_;
  Advances& advances_;
  float box_width_;
  bool wrapping_;
  TextAlignment alignment_;
  std::vector<PlacedGlyph> line_;
  std::u32string pending_blanks_;
  float pen_ = 0;
  float width_ = 0;  // up to the end of the last letter
  char32_t previous_ = 0;
  bool has_letters_ = false;
};

bool is_blank(char32_t code) {
  return code == U' ' || code == U'\t';
}

}  // namespace

TextLayout layout_text(std::u32string_view text, Advances& advances, float box_width, bool wrap,
                       TextAlignment alignment) {
  TextLayout out;
  if (text.empty()) return out;
  LineBuilder builder(out, advances, box_width, wrap && box_width > 0, alignment);
  std::size_t at = 0;
  while (true) {
    const std::size_t end = std::min(text.find(U'\n', at), text.size());
    std::size_t i = at;
    while (i < end) {
      if (is_blank(text[i])) {
        builder.blank();
        ++i;
      } else if (text[i] == U'\r') {
        ++i;
      } else {
        std::size_t word_end = i;
        while (word_end < end && !is_blank(text[word_end]) && text[word_end] != U'\r') ++word_end;
        builder.word(text.substr(i, word_end - i));
        i = word_end;
      }
    }
    builder.end_line();
    if (end == text.size()) break;
    at = end + 1;
  }
  return out;
}

std::u32string decode_utf8(std::string_view text) {
  constexpr char32_t kReplacement = 0xFFFD;
  std::u32string out;
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    int extra = 0;
    char32_t code = 0;
    if (lead < 0x80) {
      code = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      extra = 1;
      code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      extra = 2;
      code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      extra = 3;
      code = lead & 0x07;
    } else {
      out += kReplacement;
      ++i;
      continue;
    }
    std::size_t next = i + 1;
    bool ok = true;
    for (int k = 0; k < extra; ++k, ++next) {
      if (next >= text.size() || (static_cast<unsigned char>(text[next]) & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      code = (code << 6) | (static_cast<unsigned char>(text[next]) & 0x3F);
    }
    // Overlong forms, surrogates and values past Unicode's end are malformed too.
    constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    if (!ok || code < kSmallest[extra] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) {
      out += kReplacement;
      i = next;
      continue;
    }
    out += code;
    i = next;
  }
  return out;
}

}  // namespace wf::render
