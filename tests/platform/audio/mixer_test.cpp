// The mixer: voices sum, buses scale, clips end or loop, other rates resample.
#include "wf/audio/mixer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace wf::audio {
namespace {

// At the default rate each sample fills one output frame, so expected values can be read straight
// off the list.
std::shared_ptr<const SoundClip> clip(std::vector<float> samples, int rate = kSampleRate) {
  return std::make_shared<const SoundClip>("test", std::move(samples), rate);
}

// Mixes `frames` frames and returns the left channel (both carry the same).
std::vector<float> left(Mixer& mixer, std::size_t frames) {
  // Filled with 99 so that a frame the mixer leaves unwritten, or adds to instead of setting,
  // shows up in the results.
  std::vector<float> stereo(2 * frames, 99.0f);
  mixer.mix(stereo.data(), frames);
  std::vector<float> out;
  for (std::size_t i = 0; i < frames; ++i) {
    EXPECT_EQ(stereo[2 * i], stereo[2 * i + 1]);
    out.push_back(stereo[2 * i]);
  }
  return out;
}

TEST(Mixer, SumsVoicesWithTheirVolumesAndBusGains) {
  Mixer mixer;
  mixer.start(1, clip({0.2f, 0.2f, 0.2f}), Bus::sound, 0.5f, false);
  mixer.start(2, clip({0.4f, 0.4f, 0.4f}), Bus::music, 1.0f, false);
  mixer.set_bus_gain(Bus::music, 0.5f);
  const std::vector<float> out = left(mixer, 2);
  // Each voice adds sample times volume times bus gain: 0.2 x 0.5 x 1 and 0.4 x 1 x 0.5.
  EXPECT_FLOAT_EQ(out[0], 0.1f + 0.2f);
  EXPECT_FLOAT_EQ(out[1], 0.1f + 0.2f);
}

TEST(Mixer, AVoiceEndsWithItsClipAndSilenceFollows) {
  Mixer mixer;
  mixer.start(1, clip({0.5f, 0.25f}), Bus::sound, 1.0f, false);
  EXPECT_EQ(left(mixer, 4), (std::vector<float>{0.5f, 0.25f, 0.0f, 0.0f}));
  EXPECT_EQ(mixer.voice_count(), 0u);
}

TEST(Mixer, ALoopWrapsAcrossBuffers) {
  Mixer mixer;
  mixer.start(1, clip({0.1f, 0.2f, 0.3f}), Bus::sound, 1.0f, true);
  EXPECT_EQ(left(mixer, 4), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.1f}));
  // A voice keeps its place between mixes: four frames of a three-sample clip end just after its
  // first sample, so this mix begins at the second.
  EXPECT_EQ(left(mixer, 4), (std::vector<float>{0.2f, 0.3f, 0.1f, 0.2f}));
  mixer.stop(1);
  EXPECT_EQ(left(mixer, 2), (std::vector<float>{0.0f, 0.0f}));
}

TEST(Mixer, ClampsTheMix) {
  Mixer mixer;
  mixer.start(1, clip({0.8f, -0.8f}), Bus::sound, 1.0f, false);
  mixer.start(2, clip({0.8f, -0.8f}), Bus::sound, 1.0f, false);
  // The plain sums would be 1.6 and -1.6.
  EXPECT_EQ(left(mixer, 2), (std::vector<float>{1.0f, -1.0f}));
}

TEST(Mixer, ResamplesAClipAtAnotherRate) {
  Mixer mixer;
  mixer.start(1, clip({0.0f, 1.0f, 0.0f}, kSampleRate / 2), Bus::sound, 1.0f, false);
  // At half the rate a sample lasts two frames, and the frame between two samples gets their
  // average, such as 0.5 between 0 and 1.
  EXPECT_EQ(left(mixer, 7), (std::vector<float>{0.0f, 0.5f, 1.0f, 0.5f, 0.0f, 0.0f, 0.0f}));
}

}  // namespace
}  // namespace wf::audio
