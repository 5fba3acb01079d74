// Audio sources: the clip slot, one-shots beside it, and is-playing in game time.
#include <gtest/gtest.h>

#include "audio_scene.h"
#include "wf/audio/sound_recipe.h"

namespace wf::audio::test {
namespace {

using Kind = VoiceEvent::Kind;
using AudioSources = AudioScene;

// One second of a steady 0.25, as a second holds kSampleRate samples.
std::vector<SoundRecipe> test_tunes() {
  return {{"tests/tune", [] { return std::vector<float>(kSampleRate, 0.25f); }}};
}
// AudioScene adds only its own "test/" clips, so the play-on-start test finds "tests/tune" through
// this registration.
WF_REGISTER_SOUNDS(test_tunes);

TEST_F(AudioSources, IsPlayingFollowsTheClipsLengthInGameTime) {
  AudioSource& source = speaker();
  source.play();
  frames(29, 1.0f / 60);  // 0.483 s
  EXPECT_TRUE(source.is_playing());
  frames(1, 1.0f / 60);  // 0.5 s: the clip is over
  EXPECT_FALSE(source.is_playing());

  // Game time runs at half speed from here: measured in wall time, the 0.5 s clip would be over
  // after the 45 frames.
  engine->time().set_scale(0.5f);
  source.play();
  frames(45, 1.0f / 60);  // 0.75 s of wall time, 0.375 s of game time
  EXPECT_TRUE(source.is_playing());
}

TEST_F(AudioSources, ALoopingClipPlaysUntilStopped) {
  AudioSource& source = speaker(R"({"clip": "test/half", "loop": true})");
  source.play();
  frames(120);
  EXPECT_TRUE(source.is_playing());
  source.stop();
  EXPECT_FALSE(source.is_playing());
  // Two seconds are four rounds of the clip, yet the backend gets just one play and one stop:
  // looping adds no events.
  ASSERT_EQ(recorded().events().size(), 2u);
  EXPECT_EQ(recorded().events()[1].kind, Kind::stop);
  EXPECT_NEAR(recorded().events()[1].time, now(), 1e-9);
}

TEST_F(AudioSources, PlayRestartsTheSlotsClip) {
  AudioSource& source = speaker();
  source.play();
  frames(15);  // 0.25 s in
  source.play();
  frames(20);  // 0.33 s into the second start, 0.58 s after the first
  EXPECT_TRUE(source.is_playing());
  // The running voice is stopped before the new one starts, so playing twice gives play, stop,
  // play, and the stop carries the first voice's id.
  const auto& events = recorded().events();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].kind, Kind::play);
  EXPECT_EQ(events[1].kind, Kind::stop);
  EXPECT_EQ(events[1].voice, events[0].voice);
  EXPECT_EQ(events[2].kind, Kind::play);
  EXPECT_EQ(events[2].clip, "test/half");
  EXPECT_EQ(events[2].source, "/Speaker");
}

TEST_F(AudioSources, OneShotsPlayBesideTheSlotAndDoNotCountAsPlaying) {
  AudioSource& source = speaker(R"({"clip": "test/step", "volume": 0.5})");
  source.play();
  const double started = now();
  frames(6);
  source.play_one_shot({"test/second"}, 0.5f);
  frames(12);  // 0.3 s: the slot's 0.2 s clip is over, the one-shot goes on
  EXPECT_FALSE(source.is_playing());
  EXPECT_EQ(source.clip.name, "test/step") << "a one-shot leaves the slot alone";
  // This is a reference to the backend's own list, so the stop made further down shows up in it
  // without asking again. The one-shot's volume is its own 0.5 times the source's 0.5.
  const auto& events = recorded().events();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].kind, Kind::play);
  EXPECT_NEAR(events[0].time, started, 1e-9);
  EXPECT_EQ(events[1].kind, Kind::one_shot);
  EXPECT_EQ(events[1].clip, "test/second");
  EXPECT_FLOAT_EQ(events[1].volume, 0.25f);
  EXPECT_NEAR(events[1].time, started + 0.1, 1e-6);

  source.stop();  // silences the one-shot still playing; the slot clip is over already
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[2].kind, Kind::stop);
  EXPECT_EQ(events[2].clip, "test/second");
}

TEST_F(AudioSources, ADisabledSourceStopsAndRefusesToPlay) {
  AudioSource& source = speaker(R"({"clip": "test/second"})");
  source.play();
  // Disabling ends the running voice by itself, which gives the second event. The two calls after
  // it each log a line and add no event.
  source.set_enabled(false);
  EXPECT_FALSE(source.is_playing());
  source.play();
  source.play_one_shot({"test/half"});
  const auto& events = recorded().events();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1].kind, Kind::stop);
  EXPECT_EQ(log.count("AudioSource on \"/Speaker\" cannot play while it is disabled"), 2);
}

TEST_F(AudioSources, MissingClipsAreLoggedAndPlayNothing) {
  AudioSource& source = speaker(R"({"clip": "sounds/nothing_here"})");
  source.play();
  // A second try with the same missing clip adds no second line to the log; the empty slot below
  // has a message of its own.
  source.play();
  source.clip = {};
  source.play();
  EXPECT_TRUE(recorded().events().empty());
  EXPECT_FALSE(source.is_playing());
  EXPECT_EQ(log.count("no sound clip \"sounds/nothing_here\""), 1);
  EXPECT_EQ(log.count("AudioSource on \"/Speaker\" has no clip to play"), 1);
}

TEST_F(AudioSources, PlayOnStartPlaysARegisteredSound) {
  // The speaker() helper does not fit here: it runs a frame and then clears the recorded events,
  // and the play at start would go with them.
  load("scenes/start.json", R"({"objects": [{"name": "Radio", "components": [
    {"type": "AudioSource", "fields": {"clip": "tests/tune", "loop": true, "playOnStart": true}}]}]})");
  frames(1);
  ASSERT_EQ(recorded().events().size(), 1u);
  EXPECT_EQ(recorded().events()[0].clip, "tests/tune");
  EXPECT_TRUE(recorded().events()[0].loop);
  EXPECT_TRUE(engine->find("/Radio")->get_component<AudioSource>()->is_playing());
}

}  // namespace
}  // namespace wf::audio::test
