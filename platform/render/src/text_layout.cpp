/*
 * Turns UTF-8 into code points and code points into positioned glyphs. layout_text() cuts the text
 * at newlines and blanks and feeds the pieces to a LineBuilder, which advances a pen, breaks lines
 * that overrun the box and shifts each finished line for its alignment. The overloads that return
 * a value forward to the ones that fill a caller's object, which clear it first, so one object can
 * be used again and again.
 */
#include "wf/render/text_layout.h"

namespace wf::render {

namespace {

constexpr float kSlack = 0.01f;  // rounding room before a line counts as too long

// Builds one line after another into the layout, holding back the blanks
// between words until the next word shows whether it stays on the line.
class LineBuilder {
 public:
  LineBuilder(TextLayout& out, Advances& advances, float box_width, bool wrapping,
              ui::TextAlignment alignment)
      : out_(out),
        advances_(advances),
        box_width_(box_width),
        wrapping_(wrapping),
        alignment_(alignment) {}

  // Blanks still pending when a line ends are dropped by end_line(), so trailing blanks neither
  // get glyphs nor shift centred or right-aligned text.
  void blank() { ++pending_blanks_; }

  // With a box of 50 and advances of 10 without kerning, "abc def" puts abc at 0 to 30; the blank
  // and def would reach 70, so def starts the next line at 0 and the blank vanishes. Without
  // has_letters_, a first word too long for the box would leave an empty line before it.
  void word(std::u32string_view word) {
    if (wrapping_ && has_letters_ && pen_after_blanks_and(word) > box_width_ + kSlack) {
      end_line();
    }
    // Blanks at the start of a text line are placed too, so indentation survives.
    for (; pending_blanks_ > 0; --pending_blanks_) place(U' ');
    for (const char32_t code : word) {
      // Splits a word that is wider than the box by itself: advances of 10 in a box of 25 turn
      // "abcd" into "ab" and "cd". Requiring a letter on the line first means even a tiny box gets
      // one letter per line.
      if (wrapping_ && has_letters_ && pen_ + step(code, previous_) > box_width_ + kSlack) {
        end_line();
      }
      place(code);
      width_ = pen_;
      has_letters_ = true;
    }
  }

  // Alignment waits until here because the line's width is only now known. A width of 40 in a box
  // of 100 shifts by 30 for center and 60 for right; in a box of 0, center gives -20, which
  // centres the text about x = 0. A line without glyphs still records a width of 0.
  void end_line() {
    float offset = 0;
    if (alignment_ == ui::TextAlignment::center) offset = (box_width_ - width_) / 2;
    if (alignment_ == ui::TextAlignment::right) offset = box_width_ - width_;
    const int line = out_.line_count();
    for (std::size_t i = line_start_; i < out_.glyphs.size(); ++i) {
      out_.glyphs[i].x += offset;
      out_.glyphs[i].line = line;
    }
    out_.line_widths.push_back(width_);
    line_start_ = out_.glyphs.size();
    pending_blanks_ = 0;
    pen_ = width_ = 0;
    previous_ = 0;
    has_letters_ = false;
  }

 private:
  // Has to add up the same kerning and advance as place(), or the wrapping test would disagree
  // with where glyphs land.
  float step(char32_t code, char32_t previous) {
    return (previous != 0 ? advances_.kerning(previous, code) : 0) + advances_.advance(code);
  }

  // A dry run of the pending blanks and the word; the pen and the layout stay untouched.
  float pen_after_blanks_and(std::u32string_view word) {
    float pen = pen_;
    char32_t previous = previous_;
    for (int i = 0; i < pending_blanks_; ++i) {
      pen += step(U' ', previous);
      previous = U' ';
    }
    for (const char32_t code : word) {
      pen += step(code, previous);
      previous = code;
    }
    return pen;
  }

  // x is relative to an unaligned line for now; end_line() adds the offset and sets the line.
  void place(char32_t code) {
    const float kern = previous_ != 0 ? advances_.kerning(previous_, code) : 0;
    out_.glyphs.push_back({code, pen_ + kern, 0});
    pen_ += kern + advances_.advance(code);
    previous_ = code;
  }

  TextLayout& out_;
  Advances& advances_;
  float box_width_;
  bool wrapping_;
  ui::TextAlignment alignment_;
  std::size_t line_start_ = 0;  // the current line's first glyph in out_
  int pending_blanks_ = 0;
  float pen_ = 0;
  float width_ = 0;  // up to the end of the last letter
  // Zero means the line has no glyph yet, so the next one gets no kerning.
  char32_t previous_ = 0;
  bool has_letters_ = false;
};

bool is_blank(char32_t code) {
  return code == U' ' || code == U'\t';
}

}  // namespace

TextLayout layout_text(std::u32string_view text, Advances& advances, float box_width, bool wrap,
                       ui::TextAlignment alignment) {
  TextLayout out;
  layout_text(text, advances, box_width, wrap, alignment, out);
  return out;
}

// Empty text gives no lines at all, while "\n" gives two empty ones. A box width of zero or less
// turns wrapping off.
void layout_text(std::u32string_view text, Advances& advances, float box_width, bool wrap,
                 ui::TextAlignment alignment, TextLayout& out) {
  out.glyphs.clear();
  out.line_widths.clear();
  if (text.empty()) return;
  LineBuilder builder(out, advances, box_width, wrap && box_width > 0, alignment);
  std::size_t at = 0;
  while (true) {
    // The min turns "not found" into the end of the text, which is also what a trailing newline
    // leads to.
    const std::size_t end = std::min(text.find(U'\n', at), text.size());
    std::size_t i = at;
    while (i < end) {
      if (is_blank(text[i])) {
        builder.blank();
        ++i;
      } else if (text[i] == U'\r') {
        // A carriage return ends a word but leaves no blank, so "\r\n" acts as a plain newline.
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
}

std::u32string decode_utf8(std::string_view text) {
  std::u32string out;
  decode_utf8(text, out);
  return out;
}

// Malformed input never stops decoding; it yields replacement characters. For E2 82 AC the lead
// gives 2, then (2 << 6) | 0x02 = 0x82, then (0x82 << 6) | 0x2C = 0x20AC.
void decode_utf8(std::string_view text, std::u32string& out) {
  constexpr char32_t kReplacement = 0xFFFD;
  out.clear();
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
      // A continuation byte without a lead, or a byte that cannot start a sequence.
      out += kReplacement;
      ++i;
      continue;
    }
    std::size_t next = i + 1;
    bool ok = true;
    for (int k = 0; k < extra; ++k, ++next) {
      // The byte that breaks a sequence is not consumed, so C3 41 decodes to one replacement
      // character and then "A".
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
}

}  // namespace wf::render
