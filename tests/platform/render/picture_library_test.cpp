#include "wf/render/picture_library.h"

#include <gtest/gtest.h>

#include <string>

#include "render_fixture.h"

namespace wf::render {
namespace {

// Premultiplied RGBA of the atlas at a picture's pixel (x right, y down).
glm::vec4 pixel(const Atlas& atlas, const PictureInfo& picture, int x, int y) {
  const glm::ivec2 origin(picture.uv.min * static_cast<float>(atlas.side()) + 0.5f);
  const std::size_t i = (static_cast<std::size_t>(origin.y + y) * atlas.side() + origin.x + x) * 4;
  const auto& p = atlas.pixels();
  return glm::vec4(p[i], p[i + 1], p[i + 2], p[i + 3]) / 255.0f;
}

TEST(PictureLibrary, HasEveryPictureTheScenesNameAndEachShowsSomething) {
  RenderAssets& assets = test::shared_assets();
  std::vector<std::string> names{"panel", "card",  "button", "bar",        "glow", "knob",
                                 "dot",   "arrow", "star",   "star_empty", "lock", "coin"};
  for (const char* animal : {"wolf", "boar", "lynx", "bear", "eagle", "tiger"}) {
    names.push_back(std::string("portraits/") + animal);
  }
  for (const char* stage : {"forest", "canyon", "glacier"})
    names.push_back(std::string("stages/") + stage);
  EXPECT_EQ(assets.pictures().names().size(), names.size());
  for (const std::string& name : names) {
    const PictureInfo* picture = assets.pictures().find(name);
    ASSERT_NE(picture, nullptr) << name;
    // Every picture has body in its middle (the empty star is half see-through).
    const glm::vec4 middle =
        pixel(assets.atlas(), *picture, picture->size.x / 2, picture->size.y / 2);
    EXPECT_GT(middle.a, 0.6f) << name;
    const Border& b = picture->border;
    EXPECT_LT(b.left + b.right, picture->size.x) << name;
    EXPECT_LT(b.top + b.bottom, picture->size.y) << name;
  }
}

TEST(PictureLibrary, TintablePicturesAreLightSoAColourShowsThrough) {
  RenderAssets& assets = test::shared_assets();
  for (const char* name : {"panel", "card", "button", "bar", "dot", "arrow"}) {
    const PictureInfo& picture = *assets.pictures().find(name);
    const glm::vec4 middle = pixel(assets.atlas(), picture, picture.size.x / 2, picture.size.y / 2);
    EXPECT_GT(std::min({middle.r, middle.g, middle.b}), 0.4f) << name;
    EXPECT_LT(std::abs(middle.r - middle.b), 0.1f) << name << " is grey, not coloured";
    // Rounded: the corner pixel is clear.
    EXPECT_LT(pixel(assets.atlas(), picture, 0, 0).a, 0.1f) << name;
  }
}

TEST(PictureLibrary, NamesMayBeWrittenInsideThePicturesFolder) {
  const PictureLibrary& pictures = test::shared_assets().pictures();
  EXPECT_EQ(pictures.find("pictures/star"), pictures.find("star"));
  EXPECT_EQ(pictures.find("pictures/portraits/wolf"), pictures.find("portraits/wolf"));
  EXPECT_EQ(pictures.find("other/star"), nullptr);
}

}  // namespace
}  // namespace wf::render
