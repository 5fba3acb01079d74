#include "wf/render/text_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace wf::render {
namespace {

// Every character 10 pixels wide; "AV" kerns by -2.
class Monospace : public Advances {
 public:
  float advance(char32_t) override { return 10; }
  // Kerning depends on the order of the pair: "AV" is tightened while "VA" is not.
  float kerning(char32_t left, char32_t right) override {
    return left == U'A' && right == U'V' ? -2 : 0;
  }
};

// The lines as text, blanks kept, and each glyph's x.
struct Lines {
  std::vector<std::u32string> text;
  std::vector<std::vector<float>> xs;
};

// Sized from line_count and not from the glyphs, so a line without glyphs, such as the one between
// two newlines, still appears as an empty entry.
Lines lines_of(const TextLayout& layout) {
  Lines lines;
  lines.text.resize(layout.line_count());
  lines.xs.resize(layout.line_count());
  for (const PlacedGlyph& g : layout.glyphs) {
    lines.text[g.line] += g.code;
    lines.xs[g.line].push_back(g.x);
  }
  return lines;
}

// The three vectors run in parallel, one entry per expected line. An empty line needs its entry in
// first_xs too, though the value is not read.
struct Case {
  const char* what;
  std::u32string text;
  float width;
  bool wrap;
  ui::TextAlignment alignment;
  std::vector<std::u32string> lines;
  std::vector<float> first_xs;  // of each line
  std::vector<float> widths;
};

class LayoutTest : public ::testing::TestWithParam<Case> {};

TEST_P(LayoutTest, BreaksAndAlignsLines) {
  const Case& c = GetParam();
  Monospace advances;
  const TextLayout layout = layout_text(c.text, advances, c.width, c.wrap, c.alignment);
  const Lines lines = lines_of(layout);
  EXPECT_EQ(lines.text, c.lines);
  EXPECT_EQ(layout.line_widths, c.widths);
  // Fatal on a mismatch, because the loop indexes first_xs by the line count of the result.
  ASSERT_EQ(lines.xs.size(), c.first_xs.size());
  for (std::size_t i = 0; i < lines.xs.size(); ++i) {
    if (!lines.xs[i].empty()) {
      EXPECT_FLOAT_EQ(lines.xs[i].front(), c.first_xs[i]) << "line " << i;
    }
  }
}

constexpr auto kLeft = ui::TextAlignment::left;
constexpr auto kCenter = ui::TextAlignment::center;
constexpr auto kRight = ui::TextAlignment::right;

// In a width of 100, "ab cd" is 50 wide and starts at (100 - 50) / 2 = 25 when centred. Wrapped at
// 75 and aligned right, the lines start at 75 - 70 = 5 and 75 - 30 = 45. "AVA" measures 30 - 2 =
// 28. A width of 0 turns wrapping off instead of breaking at every character. Tests are named by
// index because GoogleTest names cannot hold the blanks and commas in what.
INSTANTIATE_TEST_SUITE_P(
    Text, LayoutTest,
    ::testing::Values(
        Case{"left", U"ab cd", 100, true, kLeft, {U"ab cd"}, {0}, {50}},
        Case{"centred", U"ab cd", 100, true, kCenter, {U"ab cd"}, {25}, {50}},
        Case{"right", U"ab cd", 100, true, kRight, {U"ab cd"}, {50}, {50}},
        Case{"words wrap", U"aaa bbb ccc", 75, true, kLeft, {U"aaa bbb", U"ccc"}, {0, 0}, {70, 30}},
        Case{"each wrapped line aligns",
             U"aaa bbb ccc",
             75,
             true,
             kRight,
             {U"aaa bbb", U"ccc"},
             {5, 45},
             {70, 30}},
        Case{"blanks at a break vanish",
             U"aa     bb",
             30,
             true,
             kLeft,
             {U"aa", U"bb"},
             {0, 0},
             {20, 20}},
        Case{"a word longer than the line breaks",
             U"abcdefghij",
             35,
             true,
             kLeft,
             {U"abc", U"def", U"ghi", U"j"},
             {0, 0, 0, 0},
             {30, 30, 30, 10}},
        Case{"a word that fits exactly stays",
             U"abc def",
             30,
             true,
             kLeft,
             {U"abc", U"def"},
             {0, 0},
             {30, 30}},
        Case{"newlines, empty lines too",
             U"a\n\nb",
             100,
             true,
             kLeft,
             {U"a", U"", U"b"},
             {0, 0, 0},
             {10, 0, 10}},
        Case{"without wrap only newlines break",
             U"aaa bbb\nc",
             30,
             false,
             kLeft,
             {U"aaa bbb", U"c"},
             {0, 0},
             {70, 10}},
        Case{"centred and too wide overhangs both sides",
             U"abcdefghij",
             50,
             false,
             kCenter,
             {U"abcdefghij"},
             {-25},
             {100}},
        Case{"no width to wrap at", U"ab cd", 0, true, kLeft, {U"ab cd"}, {0}, {50}},
        Case{"kerning", U"AVA", 100, true, kLeft, {U"AVA"}, {0}, {28}},
        Case{"nothing", U"", 100, true, kLeft, {}, {}, {}}),
    [](const ::testing::TestParamInfo<Case>& info) { return "case" + std::to_string(info.index); });

TEST(Utf8, DecodesAndReplacesMalformedBytes) {
  struct Decoding {
    std::string bytes;
    std::u32string expected;
  };
  // A sequence cut short gives one replacement character for the bytes read so far, not one for
  // each. The literal with \xff is split in two because a hex escape takes in every hex digit
  // after it, and b is one.
  const Decoding cases[] = {
      {"$ 500", U"$ 500"},
      {"caf\xc3\xa9", U"caf\u00e9"},
      {"\xe2\x82\xac", U"\u20ac"},
      {"\xf0\x9f\x98\x80!", U"\U0001F600!"},
      {"a\xff"
       "b",
       U"a\uFFFDb"},
      {"\xe2\x82", U"\uFFFD"},      // cut short at the end
      {"\xe2\x82x", U"\uFFFDx"},    // cut short by a plain byte, which survives
      {"\xc0\xaf", U"\uFFFD"},      // an overlong '/'
      {"\xed\xa0\x80", U"\uFFFD"},  // a surrogate
  };
  for (const Decoding& d : cases) EXPECT_EQ(decode_utf8(d.bytes), d.expected) << d.bytes;
}

}  // namespace
}  // namespace wf::render
