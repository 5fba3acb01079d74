// The audio list's entries read from scene files and follow copies.
#include "utilities/audio_manager.h"

#include <gtest/gtest.h>

#include "engine_fixture.h"

namespace game {
namespace {

// Loads a Jukebox object whose AudioManager lists sound entries and checks how their references
// resolve, both on the loaded object and on a copy. The first entry names its Source by scene
// path, which must end up as a pointer to the AudioSource on the Speaker child. The second gives
// just a Name, so its clip and source must come out empty.
constexpr const char* kJukebox = R"({"objects": [{"name": "Jukebox",
  "components": [{"type": "AudioManager", "fields": {"audioInstances": [
    {"MusicClip": "sounds/coin", "Source": "/Jukebox/Speaker", "Name": "coin"},
    {"Name": "silent"}]}}],
  "children": [{"name": "Speaker", "components": [{"type": "AudioSource"}]}]}]})";

class AudioManagerTest : public wf::test::EngineFixture {
 protected:
  void SetUp() override { start_engine(); }
};

TEST_F(AudioManagerTest, EntriesReadTheirClipSourceAndName) {
  load("scenes/jukebox.json", kJukebox);
  const wf::Object& jukebox = *engine->find("/Jukebox");
  const auto& entries = jukebox.get_component<AudioManager>()->audioInstances;
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].MusicClip.name, "sounds/coin");
  EXPECT_EQ(entries[0].Name, "coin");
  EXPECT_EQ(entries[0].Source.get(),
            engine->find("/Jukebox/Speaker")->get_component<wf::audio::AudioSource>());
  EXPECT_TRUE(entries[1].MusicClip.empty());
  EXPECT_FALSE(entries[1].Source);
}

TEST_F(AudioManagerTest, ACopysEntriesPointAtTheCopysSources) {
  load("scenes/jukebox.json", kJukebox);
  const wf::Object& copy = engine->instantiate(*engine->find("/Jukebox"), {5, 0, 0}, {1, 0, 0, 0});
  const auto& entries = copy.get_component<AudioManager>()->audioInstances;
  ASSERT_EQ(entries.size(), 2u);
  // The copy's own child is looked up, because both Speakers share a name. A pointer carried over
  // from the first Jukebox would differ here.
  EXPECT_EQ(entries[0].Source.get(),
            copy.find_child("Speaker")->get_component<wf::audio::AudioSource>());
}

TEST_F(AudioManagerTest, AnUnknownKeyInAnEntryStopsTheLoad) {
  data.write("scenes/bad.json", R"({"objects": [{"name": "Jukebox", "components": [
    {"type": "AudioManager", "fields": {"audioInstances": [{"Clip": "sounds/coin"}]}}]}]})");
  // A failed load returns null and leaves its reason in failure(), which names the entry's index
  // and the key.
  EXPECT_EQ(engine->load_scene_file_now("scenes/bad.json"), nullptr);
  EXPECT_NE(engine->failure().find("item 0: Clip: unknown key"), std::string::npos)
      << engine->failure();
}

}  // namespace
}  // namespace game
