/*
 * Checks the pictures that end up in the shared atlas, both the interface's own and one registered
 * here. The registration hands over a function that draws the art, and the shared assets are built
 * on the first call to shared_assets and then reused by the later tests. Each test looks a picture
 * up by name and reads its recorded size and border or samples its pixels from the atlas.
 */
#include "wf/render/picture_library.h"

#include <gtest/gtest.h>

#include <string>

#include "render_fixture.h"

namespace wf::render {
namespace {

// The box is centred at (4, 3) and fills the 8 by 6 pixmap with opaque red. The four border widths
// are not all equal, so most mix-ups of sides would show.
std::vector<PictureArt> test_pictures() {
  Pixmap square(8, 6);
  square.fill(shape::rounded_box({4, 3}, {4, 3}, 0), paint::solid({1, 0, 0, 1}));
  std::vector<PictureArt> art;
  art.push_back({"tests/square", std::move(square), {1, 2, 3, 1}});
  return art;
}
// Stands at namespace scope so that the art is registered before a test first builds the shared
// assets.
WF_REGISTER_PICTURES(test_pictures);

using test::atlas_pixel;

TEST(PictureLibrary, HasEveryInterfacePictureAndEachShowsSomething) {
  RenderAssets& assets = test::shared_assets();
  for (const char* name : {"panel", "card", "button", "bar", "glow", "knob", "dot", "arrow", "star",
                           "star_empty", "lock", "coin"}) {
    // The helper's failures are reported from its own source line, so the trace adds which picture
    // was being checked.
    SCOPED_TRACE(name);
    wf::test::expect_picture_shows_something(assets, name);
  }
}

TEST(PictureLibrary, DrawsRegisteredPicturesWithTheirSizeAndBorder) {
  RenderAssets& assets = test::shared_assets();
  const PictureInfo* square = assets.pictures().find("tests/square");
  ASSERT_NE(square, nullptr);
  EXPECT_EQ(square->size, glm::ivec2(8, 6));
  EXPECT_EQ(square->border, (Border{1, 2, 3, 1}));
  const glm::vec4 middle = atlas_pixel(assets.atlas(), *square, 4, 3);
  EXPECT_GT(middle.r, 0.9f);
  EXPECT_LT(middle.g, 0.1f);
}

TEST(PictureLibrary, TintablePicturesAreLightSoAColourShowsThrough) {
  RenderAssets& assets = test::shared_assets();
  for (const char* name : {"panel", "card", "button", "bar", "dot", "arrow"}) {
    const PictureInfo& picture = *assets.pictures().find(name);
    const glm::vec4 middle =
        atlas_pixel(assets.atlas(), picture, picture.size.x / 2, picture.size.y / 2);
    // Atlas colours are premultiplied, so passing this bound takes a middle that is both light and
    // fairly opaque.
    EXPECT_GT(std::min({middle.r, middle.g, middle.b}), 0.4f) << name;
    EXPECT_LT(std::abs(middle.r - middle.b), 0.1f) << name << " is grey, not coloured";
    // Rounded: the corner pixel is clear.
    EXPECT_LT(atlas_pixel(assets.atlas(), picture, 0, 0).a, 0.1f) << name;
  }
}

TEST(PictureLibrary, NamesMayBeWrittenInsideThePicturesFolder) {
  const PictureLibrary& pictures = test::shared_assets().pictures();
  // Compares pointers: both spellings must lead to the same entry, not to equal copies.
  EXPECT_EQ(pictures.find("pictures/star"), pictures.find("star"));
  EXPECT_EQ(pictures.find("pictures/tests/square"), pictures.find("tests/square"));
  EXPECT_EQ(pictures.find("other/star"), nullptr);
}

}  // namespace
}  // namespace wf::render
