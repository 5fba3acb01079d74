// The game's registered pictures: every one the scenes and the fighters'
// puppet builds name is drawn, shows something, and nine-slices within its
// size.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render_fixture.h"
#include "wf/fight/puppet_build.h"

namespace game {
namespace {

using namespace wf::render;
using wf::test::atlas_pixel;

// Builds the full list of expected picture names from the shared assets, the fighters' puppet
// builds and the stages, then holds it against the library in both directions: the counts must
// agree, and each name must pass a pixel check. Near layers go into a list of their own because
// they get a coverage check instead of the general one. A second test covers the longer spelling
// of names. Both tests read the same shared assets.
TEST(GamePictures, HasEveryPictureTheScenesNameAndEachShowsSomething) {
  RenderAssets& assets = wf::test::shared_assets();
  std::vector<std::string> names{"panel",
                                 "card",
                                 "button",
                                 "bar",
                                 "glow",
                                 "knob",
                                 "dot",
                                 "arrow",
                                 "star",
                                 "star_empty",
                                 "lock",
                                 "coin",
                                 "effects/hit_spark",
                                 "effects/block_spark"};
  for (const char* animal : {"wolf", "boar", "lynx", "bear", "eagle", "tiger"}) {
    names.push_back(std::string("portraits/") + animal);
    const wf::fight::PuppetBuild& build = wf::fight::find_puppet_build(animal);
    // The lookup returns a reference, so it cannot signal a missing animal with null; comparing
    // the name shows that the build really is this animal's.
    EXPECT_EQ(build.name, animal) << "a registered build";
    for (const char* part : {"head", "body", "upper_arm", "fore_arm", "thigh", "shin", "tail"})
      names.push_back(build.picture(part));
  }
  std::vector<std::string> near_layers;
  for (const char* stage : {"forest", "canyon", "glacier"}) {
    // The empty suffix yields the stage's own picture, such as "stages/forest".
    for (const char* layer : {"", "/far", "/ground"})
      names.push_back(std::string("stages/") + stage + layer);
    near_layers.push_back(std::string("stages/") + stage + "/near");
  }
  // 14 shared pictures, 6 animals with a portrait and 7 parts each (48), 3 stages with 3 layers
  // (9) and 3 near layers make 74. A newly registered picture fails here until it is listed above.
  EXPECT_EQ(assets.pictures().names().size(), names.size() + near_layers.size());
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    wf::test::expect_picture_shows_something(assets, name);
  }
  // The near layers are clear above their scenery, which covers much of
  // the row a little above the ground line.
  for (const std::string& name : near_layers) {
    const PictureInfo* picture = assets.pictures().find(name);
    // Stops the test before the null pointer would be read below.
    ASSERT_NE(picture, nullptr) << name;
    int standing = 0;
    for (int x = 0; x < picture->size.x; ++x) {
      // Samples the row at 85 percent of the height, so 170 for a height of 200. The
      // multiplication comes first because 17 / 20 alone is integer division and gives 0.
      if (atlas_pixel(assets.atlas(), *picture, x, picture->size.y * 17 / 20).a > 0.6f) ++standing;
    }
    // At a width of 400, at least 101 columns must be mostly opaque.
    EXPECT_GT(standing, picture->size.x / 4) << name;
  }
}

TEST(GamePictures, NamesMayBeWrittenInsideThePicturesFolder) {
  const PictureLibrary& pictures = wf::test::shared_assets().pictures();
  // Pointers are compared, so both spellings must lead to the same entry, not to an equal copy.
  EXPECT_EQ(pictures.find("pictures/portraits/wolf"), pictures.find("portraits/wolf"));
  EXPECT_EQ(pictures.find("pictures/stages/forest"), pictures.find("stages/forest"));
}

}  // namespace
}  // namespace game
