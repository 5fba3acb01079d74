#include "wf/render/atlas.h"

#include <gtest/gtest.h>

#include <vector>

namespace wf::render {
namespace {

bool overlap(const AtlasRegion& a, const AtlasRegion& b) {
  // Padding included: neighbours may touch but never share a pixel.
  const int p = Atlas::kPadding;
  return a.origin.x - p < b.origin.x + b.size.x + p && b.origin.x - p < a.origin.x + a.size.x + p &&
         a.origin.y - p < b.origin.y + b.size.y + p && b.origin.y - p < a.origin.y + a.size.y + p;
}

TEST(Atlas, RegionsStayInsideAndApartUntilFull) {
  Atlas atlas(256);
  std::vector<AtlasRegion> placed;
  for (int i = 0;; ++i) {
    const glm::ivec2 size{5 + (i * 37) % 40, 5 + (i * 23) % 30};
    const auto region = atlas.allocate(size);
    if (!region) break;
    EXPECT_EQ(region->size, size);
    EXPECT_GE(region->origin.x, Atlas::kPadding);
    EXPECT_GE(region->origin.y, Atlas::kPadding);
    EXPECT_LE(region->origin.x + size.x + Atlas::kPadding, 256);
    EXPECT_LE(region->origin.y + size.y + Atlas::kPadding, 256);
    for (const AtlasRegion& other : placed) ASSERT_FALSE(overlap(*region, other)) << i;
    placed.push_back(*region);
  }
  EXPECT_GT(placed.size(), 40u) << "shelves pack a 256 square reasonably";
  EXPECT_FALSE(atlas.allocate({300, 1})) << "wider than the atlas";
}

TEST(Atlas, EdgePixelsRepeatIntoThePadding) {
  Atlas atlas(16);
  const AtlasRegion region = *atlas.allocate({2, 2});
  // Top-left red, top-right green, bottom-left blue, bottom-right white.
  const std::vector<std::uint8_t> pixels{255, 0, 0,   255, 0,   255, 0,   255,
                                         0,   0, 255, 255, 255, 255, 255, 255};
  atlas.write(region, pixels);
  const auto at = [&](int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * 16 + x) * 4;
    return std::vector<std::uint8_t>(atlas.pixels().begin() + i, atlas.pixels().begin() + i + 4);
  };
  const int x = region.origin.x;
  const int y = region.origin.y;
  EXPECT_EQ(at(x - 1, y - 1), at(x, y)) << "above-left of the top-left pixel";
  EXPECT_EQ(at(x + 2, y), at(x + 1, y)) << "right of the top-right pixel";
  EXPECT_EQ(at(x + 1, y + 2), at(x + 1, y + 1)) << "below the bottom-right pixel";
  EXPECT_EQ(at(x - 1, y + 1), (std::vector<std::uint8_t>{0, 0, 255, 255}));
  EXPECT_LE(atlas.dirty_begin(), y - 1);
  EXPECT_GE(atlas.dirty_end(), y + 3);
  atlas.mark_uploaded();
  EXPECT_GE(atlas.dirty_begin(), atlas.dirty_end());

  const UvRect uv = atlas.uv(region);
  EXPECT_EQ(uv.min, vec2(region.origin) / 16.0f);
  EXPECT_EQ(uv.max, vec2(region.origin + 2) / 16.0f);
}

TEST(Atlas, ReleasingGivesBackOnlyWhatCameAfterTheKeptPart) {
  Atlas atlas(64);
  const AtlasRegion kept = *atlas.allocate({20, 20});
  atlas.keep_placed();
  std::vector<AtlasRegion> later;
  while (const auto region = atlas.allocate({10, 10})) later.push_back(*region);
  ASSERT_FALSE(later.empty());
  for (const AtlasRegion& r : later) EXPECT_FALSE(overlap(r, kept));
  atlas.release_unkept();
  const auto again = atlas.allocate({10, 10});
  ASSERT_TRUE(again);
  EXPECT_EQ(again->origin, later.front().origin);
  EXPECT_FALSE(overlap(*again, kept));
}

}  // namespace
}  // namespace wf::render
