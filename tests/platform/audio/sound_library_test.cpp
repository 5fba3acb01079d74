// The sound library: registered recipes are made on first use or on a
// worker, once, and clips added by hand are found by their name; a scene
// loaded in the background meanwhile waits for the last clip.
#include "wf/audio/sound_library.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "audio_scene.h"
#include "wf/audio/sound_recipe.h"
#include "wf/core/scene_load.h"

namespace wf::audio {
namespace {

constexpr int kTones = 8;
std::atomic<int> beeps_made = 0;
std::atomic<int> tones_made = 0;
// While `held`, whoever makes "tests/held" waits inside its recipe.
std::atomic<bool> held = false;
std::atomic<bool> holding = false;

std::vector<SoundRecipe> test_sounds() {
  std::vector<SoundRecipe> out{{"tests/beep",
                                [] {
                                  ++beeps_made;
                                  return std::vector<float>(100, 0.25f);
                                }},
                               {"tests/held", [] {
                                  holding = true;
                                  while (held)
                                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                                  holding = false;
                                  return std::vector<float>(100, 0.5f);
                                }}};
  // A few more, so that the worker has a queue to work through.
  for (int i = 0; i < kTones; ++i) {
    out.push_back({"tests/tone" + std::to_string(i), [i] {
                     ++tones_made;
                     return std::vector<float>(20000, 0.01f * static_cast<float>(i));
                   }});
  }
  return out;
}
WF_REGISTER_SOUNDS(test_sounds);

// Holds "tests/held" for its lifetime, or until released.
struct Hold {
  Hold() { held = true; }
  ~Hold() { release(); }
  Hold(const Hold&) = delete;
  Hold& operator=(const Hold&) = delete;
  void release() { held = false; }
};

// Polls `done` for up to ten seconds.
bool eventually(const std::function<bool()>& done) {
  for (int i = 0; i < 10000; ++i) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return done();
}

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

TEST(SoundLibrary, FinishingMakesTheClipsNobodyStartedAndWaitsForTheWorkersOwn) {
  SoundLibrary library;
  EXPECT_FALSE(library.making_in_background()) << "no worker started";
  Hold hold;
  const int tones_before = tones_made;
  library.make_all_in_background();
  ASSERT_TRUE(eventually([] { return holding.load(); })) << "the worker comes to the held clip";
  EXPECT_TRUE(library.making_in_background());

  std::atomic<bool> finished = false;
  std::jthread finisher([&] {
    library.finish_making();
    finished = true;
  });
  // The worker is held, so the tones after the held clip are the finisher's.
  ASSERT_TRUE(eventually([&] { return tones_made == tones_before + kTones; }));
  EXPECT_FALSE(finished) << "it waits for the clip the worker is making";
  hold.release();
  finisher.join();
  EXPECT_TRUE(finished);
  EXPECT_TRUE(library.all_made());
  EXPECT_FALSE(library.making_in_background());
  EXPECT_EQ(tones_made, tones_before + kTones) << "each clip made once";
}

class BackgroundSounds : public wf::test::EngineFixture {};

TEST_F(BackgroundSounds, ASceneLoadedMeanwhileIsActivatedOnlyOnceEveryClipIsMade) {
  // Frames do not wait for the loading worker: the load shows where it is.
  engine = std::make_unique<Engine>(wf::test::data_config(data.root(), false));
  data.write("scenes/start.json", R"({"objects": [{"name": "Start"}]})");
  data.write("scenes/menu.json", R"({"objects": [{"name": "Menu"}]})");
  data.write_build_list({"scenes/start.json", "scenes/menu.json"});
  ASSERT_TRUE(engine->load_build_list() && engine->load_scene_now(0)) << engine->failure();
  SoundLibrary& library = engine->system<AudioSystem>().library();
  Hold hold;
  library.make_all_in_background();
  ASSERT_TRUE(eventually([] { return holding.load(); }));

  const auto load = engine->load_scene_async(1);
  ASSERT_TRUE(eventually([&] {
    frames(1);
    return load->progress() >= SceneLoad::kReadShare;
  })) << "read and built";
  frames(30);
  EXPECT_FALSE(load->done()) << "activated before the held clip was made";
  EXPECT_EQ(engine->find("/Menu"), nullptr);

  hold.release();
  ASSERT_TRUE(eventually([&] {
    frames(1);
    return load->done();
  })) << engine->failure();
  EXPECT_TRUE(library.all_made());
  EXPECT_NE(engine->find("/Menu"), nullptr);
}

}  // namespace
}  // namespace wf::audio
