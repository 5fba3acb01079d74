// The music and sound channels: one music clip at a time, sounds played once,
// and each channel's volume and switch reaching the backend.
#include <gtest/gtest.h>

#include "audio_scene.h"

namespace wf::audio::test {
namespace {

using Kind = VoiceEvent::Kind;
using Channels = AudioScene;

TEST_F(Channels, MusicReplacesTheMusicAndLoops) {
  audio->play_music("test/half", 0.8f);
  // One second is two rounds of the clip, so music that did not loop would be over by now.
  frames(60);
  EXPECT_EQ(audio->music(), "test/half");
  audio->play_music("test/second");
  const auto& events = recorded().events();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].kind, Kind::play);
  EXPECT_TRUE(events[0].loop);
  EXPECT_EQ(events[0].bus, Bus::music);
  EXPECT_FLOAT_EQ(events[0].volume, 0.8f);
  EXPECT_EQ(events[1].kind, Kind::stop);
  EXPECT_EQ(events[1].clip, "test/half");
  EXPECT_EQ(events[2].clip, "test/second");
  EXPECT_EQ(audio->music(), "test/second");
}

TEST_F(Channels, StopAllSilencesTheChannelsButNotTheSources) {
  AudioSource& source = speaker(R"({"clip": "test/second"})");
  source.play();
  audio->play_music("test/second");
  audio->play_sound("test/half");
  audio->play_sound("test/step");
  frames(15);  // the 0.2 s sound is over
  audio->stop_all();
  EXPECT_EQ(audio->music(), "");
  EXPECT_TRUE(source.is_playing());
  int stops = 0;
  // Channel voices carry no source name, while the speaker's carry "/Speaker", which tells whose
  // voice was stopped. After 0.25 s the music and the 0.5 s sound are still playing and make the
  // two stops; the 0.2 s sound has ended and makes none.
  for (const VoiceEvent& e : recorded().events()) {
    if (e.kind != Kind::stop) continue;
    ++stops;
    EXPECT_TRUE(e.source.empty()) << e.clip;
    EXPECT_NE(e.clip, "test/step");
  }
  EXPECT_EQ(stops, 2);
}

struct GainCase {
  float volume;
  bool on;
  float gain;
};

class ChannelGain : public AudioScene, public ::testing::WithParamInterface<GainCase> {};

TEST_P(ChannelGain, IsTheVolumeWhileOnAndSilenceWhileOff) {
  const GainCase c = GetParam();
  audio->set_volume(Bus::sound, c.volume);
  audio->set_enabled(Bus::sound, c.on);
  EXPECT_FLOAT_EQ(recorded().bus_gain(Bus::sound), c.gain);
  EXPECT_FLOAT_EQ(recorded().bus_gain(Bus::music), 1.0f) << "the other channel is untouched";
}

// Volumes are held to the range 0 to 1: 1.7 gives a gain of 1, and -1 a gain of 0. Switched off, a
// volume of 0.4 also gives 0.
INSTANTIATE_TEST_SUITE_P(Settings, ChannelGain,
                         ::testing::Values(GainCase{0.4f, true, 0.4f}, GainCase{0.4f, false, 0.0f},
                                           GainCase{1.7f, true, 1.0f},
                                           GainCase{-1.0f, true, 0.0f}));

TEST_F(Channels, SwitchingAChannelBackOnRestoresItsVolume) {
  audio->set_volume(Bus::music, 0.3f);
  // Volume and switch are kept apart: switching off takes the gain to 0 but leaves the stored 0.3
  // for when the channel comes back on.
  audio->set_enabled(Bus::music, false);
  audio->play_music("test/half");
  audio->set_enabled(Bus::music, true);
  EXPECT_FLOAT_EQ(recorded().bus_gain(Bus::music), 0.3f);
  EXPECT_EQ(audio->music(), "test/half") << "music switched off still runs, silently";
}

}  // namespace
}  // namespace wf::audio::test
