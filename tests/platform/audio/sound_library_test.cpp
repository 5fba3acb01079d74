// The sound library: registered recipes are made on first use or on a
// worker, once, and clips added by hand are found by their name.
#include "wf/audio/sound_library.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "wf/audio/sound_recipe.h"

namespace wf::audio {
namespace {

std::atomic<int> beeps_made = 0;

std::vector<SoundRecipe> test_sounds() {
  std::vector<SoundRecipe> out{{"tests/beep", [] {
                                  ++beeps_made;
                                  return std::vector<float>(100, 0.25f);
                                }}};
  // A few more, so that the worker has a queue to work through.
  for (int i = 0; i < 8; ++i) {
    out.push_back({"tests/tone" + std::to_string(i),
                   [i] { return std::vector<float>(20000, 0.01f * static_cast<float>(i)); }});
  }
  return out;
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

TEST(SoundLibrary, MakesEveryClipOnAWorkerOnceAskedToWithTheSameSamples) {
  SoundLibrary lazy;
  const std::vector<float> expected = lazy.find("tests/tone5")->samples();
  const int beeps_before = beeps_made;
  SoundLibrary library;
  library.make_all_in_background();
  library.make_all_in_background();  // once is enough
  // Asked for while the worker runs: made once, by whichever side comes first.
  const auto early = library.find("tests/tone7");
  ASSERT_NE(early, nullptr);
  for (int i = 0; i < 2000 && !library.all_made(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_TRUE(library.all_made());
  EXPECT_EQ(library.find("tests/tone5")->samples(), expected);
  EXPECT_EQ(library.find("tests/tone7"), early);
  library.find("tests/beep");
  EXPECT_EQ(beeps_made, beeps_before + 1);
}

}  // namespace
}  // namespace wf::audio
