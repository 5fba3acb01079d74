// The sound library: registered recipes are made on first use, once, and
// clips added by hand are found by their name.
#include "wf/audio/sound_library.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "wf/audio/sound_recipe.h"

namespace wf::audio {
namespace {

int beeps_made = 0;

std::vector<SoundRecipe> test_sounds() {
  return {{"tests/beep", [] {
             ++beeps_made;
             return std::vector<float>(100, 0.25f);
           }}};
}
WF_REGISTER_SOUNDS(test_sounds);

TEST(SoundLibrary, MakesARegisteredSoundOnceWhenFirstAskedFor) {
  SoundLibrary library;
  const int before = beeps_made;
  EXPECT_EQ(before, 0) << "nothing is made before it is asked for";
  const auto names = library.names();
  EXPECT_NE(std::find(names.begin(), names.end(), "tests/beep"), names.end());
  const auto clip = library.find("tests/beep");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->name(), "tests/beep");
  EXPECT_EQ(clip->samples().size(), 100u);
  EXPECT_EQ(library.find("tests/beep"), clip);
  EXPECT_EQ(beeps_made, 1);
  EXPECT_EQ(library.find("tests/boop"), nullptr);
}

TEST(SoundLibrary, AddedClipsAreFoundByTheirName) {
  SoundLibrary library;
  library.add(std::make_shared<const SoundClip>("tests/beep", std::vector<float>(10, 0.5f)));
  EXPECT_EQ(library.find("tests/beep")->samples().size(), 10u) << "an added clip replaces a recipe";
  library.add(std::make_shared<const SoundClip>("tests/other", std::vector<float>(5, 0.5f)));
  EXPECT_EQ(library.find("tests/other")->samples().size(), 5u);
}

}  // namespace
}  // namespace wf::audio
