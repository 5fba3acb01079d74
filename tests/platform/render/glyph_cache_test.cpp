/*
 * Checks a cache that turns font characters into glyphs, placing their pixels in an atlas it is
 * given. A lookup by style, pixel size and character makes the glyph on first use and returns the
 * same one afterwards. When the atlas has no room the lookup gives null and a flag stays up until
 * clear empties the cache. Opening reports a font that cannot be read through a message.
 */
#include "wf/render/glyph_cache.h"

#include <gtest/gtest.h>

namespace wf::render {
namespace {

// Uses EXPECT_NE because the fatal ASSERT macros cannot stand in a function that returns a value.
std::unique_ptr<GlyphCache> open_cache(Atlas& atlas) {
  std::string problem;
  auto cache = GlyphCache::open(font_files(WF_SOURCE_DIR), atlas, problem);
  EXPECT_NE(cache, nullptr) << problem;
  return cache;
}

TEST(GlyphCache, GlyphsCarryTheirMetricsAndLandInTheAtlas) {
  Atlas atlas(512);
  const auto cache = open_cache(atlas);
  const Glyph* a = cache->glyph(FontStyle::regular, 40, U'A');
  ASSERT_NE(a, nullptr);
  EXPECT_GT(a->advance, 20);
  EXPECT_NEAR(a->size.y, 29, 2) << "cap height";
  // The bearing reaches from the baseline to the glyph's top, so when it equals the height nothing
  // hangs below the line.
  EXPECT_EQ(a->bearing.y, a->size.y) << "sits on the baseline";
  EXPECT_GT(a->uv.max.x, a->uv.min.x);
  const Glyph* bold = cache->glyph(FontStyle::bold, 40, U'A');
  ASSERT_NE(bold, nullptr);
  EXPECT_GT(bold->advance, a->advance);

  const Glyph* space = cache->glyph(FontStyle::regular, 40, U' ');
  ASSERT_NE(space, nullptr);
  EXPECT_EQ(space->size, glm::ivec2(0, 0));
  EXPECT_GT(space->advance, 0);

  // Pointers are compared, so the first glyph must also have stayed in place while two more were
  // added.
  EXPECT_EQ(cache->glyph(FontStyle::regular, 40, U'A'), a) << "made once";
  // The regular A, the bold A and the space count; the space is cached although it has no pixels.
  EXPECT_EQ(cache->size(), 3u);

  EXPECT_LT(cache->kerning(FontStyle::regular, 40, U'A', U'V'), 0);
  const LineMetrics line = cache->line_metrics(FontStyle::regular, 40);
  EXPECT_GT(line.ascent, line.descent);
  EXPECT_GE(line.line_height, line.ascent + line.descent - 1);
}

TEST(GlyphCache, AFullAtlasIsReportedAndClearingMakesRoom) {
  Atlas atlas(128);
  const auto cache = open_cache(atlas);
  int made = 0;
  for (char32_t code = U'A'; code <= U'Z'; ++code) {
    // Stops at the first letter that does not fit, which leaves the flag raised for the check
    // below.
    if (cache->glyph(FontStyle::bold, 60, code) == nullptr) break;
    ++made;
  }
  ASSERT_LT(made, 26) << "26 large glyphs do not fit in 128 x 128";
  EXPECT_TRUE(cache->ran_out_of_room());
  cache->clear();
  EXPECT_FALSE(cache->ran_out_of_room());
  EXPECT_EQ(cache->size(), 0u);
  // Z was not reached before the atlas filled, so it has to be made anew in the space that
  // clearing gave back.
  EXPECT_NE(cache->glyph(FontStyle::bold, 60, U'Z'), nullptr);
}

TEST(GlyphCache, AMissingFontIsNamed) {
  Atlas atlas(64);
  std::string problem;
  EXPECT_EQ(GlyphCache::open({"/nowhere/Regular.ttf", "/nowhere/Bold.ttf"}, atlas, problem),
            nullptr);
  // Neither path exists, and the message must name the regular font, the first of the two.
  EXPECT_NE(problem.find("/nowhere/Regular.ttf"), std::string::npos) << problem;
}

}  // namespace
}  // namespace wf::render
