/*
 * Checks how an atlas hands out padded regions, stores their pixels and passes them on to a
 * texture. Regions come from allocate, which yields nothing once there is no room, and write fills
 * a region along with its padding. Pixels wait in CPU memory until upload sends them to an
 * AtlasUploadTarget, here a plain byte array that can be read back and counts its writes. The last
 * test marks a point with keep_placed and returns to it with release_unkept.
 */
#include "wf/render/atlas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace wf::render {
namespace {

// Grows both rectangles by the padding, so two regions need a gap of twice the padding. With
// padding 1, a region at x = 1 that is 5 wide ends at 6, and its neighbour may start at 8: 8 - 1 <
// 6 + 1 is false, so touching padding does not count as overlap.
bool overlap(const AtlasRegion& a, const AtlasRegion& b) {
  // Padding included: neighbours may touch but never share a pixel.
  const int p = Atlas::kPadding;
  return a.origin.x - p < b.origin.x + b.size.x + p && b.origin.x - p < a.origin.x + a.size.x + p &&
         a.origin.y - p < b.origin.y + b.size.y + p && b.origin.y - p < a.origin.y + a.size.y + p;
}

TEST(Atlas, RegionsStayInsideAndApartUntilFull) {
  Atlas atlas(256);
  std::vector<AtlasRegion> placed;
  // The loop has no bound of its own and ends when allocate finds no room. The remainders vary the
  // sizes from 5 to 44 wide and 5 to 34 high; i = 1 gives 42 x 28.
  for (int i = 0;; ++i) {
    const glm::ivec2 size{5 + (i * 37) % 40, 5 + (i * 23) % 30};
    const auto region = atlas.allocate(size);
    if (!region) break;
    EXPECT_EQ(region->size, size);
    EXPECT_GE(region->origin.x, Atlas::kPadding);
    EXPECT_GE(region->origin.y, Atlas::kPadding);
    // The far side must leave room for padding too, or the repeated edge pixels would fall outside
    // the 256 square.
    EXPECT_LE(region->origin.x + size.x + Atlas::kPadding, 256);
    EXPECT_LE(region->origin.y + size.y + Atlas::kPadding, 256);
    // Checks against each earlier region, and stops at the first clash because later ones would
    // only repeat it.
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
  // Reads one RGBA pixel from rows of 16 pixels, 4 bytes each: (1, 2) starts at byte (2 * 16 + 1)
  // * 4 = 132. The 16 must match the side given to the atlas above.
  const auto at = [&](int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * 16 + x) * 4;
    return std::vector<std::uint8_t>(atlas.pixels().begin() + i, atlas.pixels().begin() + i + 4);
  };
  const int x = region.origin.x;
  const int y = region.origin.y;
  EXPECT_EQ(at(x - 1, y - 1), at(x, y)) << "above-left of the top-left pixel";
  EXPECT_EQ(at(x + 2, y), at(x + 1, y)) << "right of the top-right pixel";
  EXPECT_EQ(at(x + 1, y + 2), at(x + 1, y + 1)) << "below the bottom-right pixel";
  // The padding left of the bottom row repeats the blue pixel, the third in the list, as rows run
  // top to bottom.
  EXPECT_EQ(at(x - 1, y + 1), (std::vector<std::uint8_t>{0, 0, 255, 255}));

  const UvRect uv = atlas.uv(region);
  // The coordinates span the picture's own 2 x 2 pixels and leave the padding out.
  EXPECT_EQ(uv.min, vec2(region.origin) / 16.0f);
  EXPECT_EQ(uv.max, vec2(region.origin + 2) / 16.0f);
}

// A texture on the CPU standing in for the GPU's.
class TextureCopy : public AtlasUploadTarget {
 public:
  explicit TextureCopy(int side) : side_(side), rgba_(static_cast<std::size_t>(side) * side * 4) {}
  // The source rows are packed size.x pixels apart, while the rows of the copy are side_ pixels
  // apart, so each row is copied on its own. The target rectangle must lie inside the texture, as
  // nothing here clips it.
  void write_pixels(glm::ivec2 origin, glm::ivec2 size, const std::uint8_t* rgba) override {
    ++writes;
    for (int y = 0; y < size.y; ++y) {
      std::copy_n(rgba + static_cast<std::size_t>(y) * size.x * 4, size.x * 4,
                  &rgba_[(static_cast<std::size_t>(origin.y + y) * side_ + origin.x) * 4]);
    }
  }
  std::vector<std::uint8_t> at(int x, int y) const {
    const auto i = static_cast<std::ptrdiff_t>((static_cast<std::size_t>(y) * side_ + x) * 4);
    return {rgba_.begin() + i, rgba_.begin() + i + 4};
  }
  int writes = 0;

 private:
  int side_;
  std::vector<std::uint8_t> rgba_;
};

TEST(Atlas, TheFirstUploadReleasesTheCopyAndLaterWritesGoAsPieces) {
  Atlas atlas(64);
  const std::vector<std::uint8_t> red{255, 0, 0, 255};
  const std::vector<std::uint8_t> green{0, 255, 0, 255};
  const AtlasRegion first = *atlas.allocate({1, 1});
  atlas.write(first, red);
  // Before the first upload the whole 64 x 64 square is held, at 4 bytes a pixel.
  EXPECT_EQ(atlas.cpu_bytes(), 64u * 64 * 4);
  TextureCopy texture(64);
  atlas.upload(texture);
  EXPECT_EQ(texture.at(first.origin.x, first.origin.y), red);
  EXPECT_EQ(atlas.cpu_bytes(), 0u);
  EXPECT_TRUE(atlas.pixels().empty());

  // A glyph placed later: only its padded square travels, once.
  const AtlasRegion later = *atlas.allocate({1, 1});
  atlas.write(later, green);
  // A 1 x 1 region with one pixel of padding on each side is 3 x 3 pixels, so 36 bytes wait for
  // upload.
  EXPECT_EQ(atlas.cpu_bytes(), 3u * 3 * 4);
  // Reset after the first full upload, so the count below covers just the two calls that follow;
  // the second has nothing left to send.
  texture.writes = 0;
  atlas.upload(texture);
  atlas.upload(texture);
  EXPECT_EQ(texture.writes, 1);
  EXPECT_EQ(texture.at(later.origin.x, later.origin.y), green);
  EXPECT_EQ(texture.at(later.origin.x + 1, later.origin.y - 1), green) << "its padding";
  EXPECT_EQ(texture.at(first.origin.x, first.origin.y), red) << "the rest untouched";
  EXPECT_EQ(atlas.cpu_bytes(), 0u);
}

TEST(Atlas, ReleasingGivesBackOnlyWhatCameAfterTheKeptPart) {
  Atlas atlas(64);
  const AtlasRegion kept = *atlas.allocate({20, 20});
  // Draws the line between what stays and what may go: the region above is kept, those allocated
  // below are not.
  atlas.keep_placed();
  std::vector<AtlasRegion> later;
  while (const auto region = atlas.allocate({10, 10})) later.push_back(*region);
  ASSERT_FALSE(later.empty());
  for (const AtlasRegion& r : later) EXPECT_FALSE(overlap(r, kept));
  atlas.release_unkept();
  const auto again = atlas.allocate({10, 10});
  ASSERT_TRUE(again);
  // Landing on the origin of the first released region shows that the space is reused from where
  // the kept part ended.
  EXPECT_EQ(again->origin, later.front().origin);
  EXPECT_FALSE(overlap(*again, kept));
}

}  // namespace
}  // namespace wf::render
