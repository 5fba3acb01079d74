// The framework's channels play through the engine's audio module.
#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "wf/audio/audio_system.h"
#include "wf/audio/sound_recipe.h"
#include "wf/fight/audio.h"

namespace wf::fight {
namespace {

// A sound of kSampleRate samples, all at 0.25, made when the recipe's function is called. Its name
// is the one the test asks the channel to play.
std::vector<audio::SoundRecipe> test_music() {
  return {{"tests/music", [] { return std::vector<float>(audio::kSampleRate, 0.25f); }}};
}
WF_REGISTER_SOUNDS(test_music);

class FightAudio : public wf::test::EngineFixture {
 protected:
  void SetUp() override { start_engine(); }
};

TEST_F(FightAudio, ChannelsReachTheAudioModule) {
  SoundChannels& channels = engine->system<wf::fight::SoundChannels>();
  audio::AudioSystem& audio = engine->system<wf::audio::AudioSystem>();
  channels.play(Channel::music, "tests/music", 0.8f, true);
  EXPECT_EQ(audio.music(), "tests/music");
  // A stop counts as a request too, which is why the record ends with two entries.
  channels.stop(Channel::music);
  EXPECT_TRUE(audio.music().empty());
  EXPECT_EQ(channels.record().size(), 2u) << "requests are still recorded";
}

}  // namespace
}  // namespace wf::fight
