// The device backend: without an audio device the system keeps recording;
// with one (SDL's silent "dummy" driver) voices go to the device.
#include "wf/audio/device_output.h"

#include <gtest/gtest.h>

#include "audio_scene.h"

namespace wf::audio::test {
namespace {

using DeviceOutput = AudioScene;

TEST_F(DeviceOutput, WithoutADeviceSoundsAreStillRecorded) {
  EXPECT_FALSE(use_device_output(*audio, "no_such_driver"));
  ASSERT_NE(audio->recording(), nullptr);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].level, LogLevel::warning);
  EXPECT_TRUE(log.lines()[0].text.starts_with("no sound device, so the game is quiet ("))
      << log.lines()[0].text;
  audio->play_sound("test/half");
  EXPECT_EQ(recorded().events().size(), 1u);
}

TEST_F(DeviceOutput, ADeviceTakesTheVoices) {
  std::string problem;
  std::unique_ptr<AudioBackend> device = open_device_backend(problem, "dummy");
  if (device == nullptr) GTEST_SKIP() << "SDL has no dummy audio driver here: " << problem;
  audio->set_backend(std::move(device));
  EXPECT_EQ(audio->recording(), nullptr);
  audio->play_music("test/second");
  audio->play_sound("test/step");
  audio->set_volume(Bus::music, 0.5f);
  frames(30);
  EXPECT_EQ(audio->music(), "test/second");
  audio->stop_all();
  EXPECT_EQ(audio->music(), "");
}

}  // namespace
}  // namespace wf::audio::test
