#pragma once
// An engine with the audio system on its recording backend, clips of known
// lengths in its library, and an object "/Speaker" carrying an audio source.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "wf/audio/audio_source.h"
#include "wf/audio/audio_system.h"

namespace wf::audio::test {

inline std::shared_ptr<const SoundClip> tone(const std::string& name, double seconds) {
  return std::make_shared<const SoundClip>(
      name, std::vector<float>(static_cast<std::size_t>(seconds * kSampleRate), 0.25f));
}

class AudioScene : public wf::test::EngineFixture {
 protected:
  void SetUp() override {
    start_engine();
    audio = &engine->system<wf::audio::AudioSystem>();
    audio->library().add(tone("test/half", 0.5));
    audio->library().add(tone("test/second", 1.0));
    audio->library().add(tone("test/step", 0.2));
  }

  AudioSource& speaker(const std::string& fields = R"({"clip": "test/half"})") {
    load("scenes/speaker.json", R"({"objects": [{"name": "Speaker", "components": [
      {"type": "AudioSource", "fields": )" +
                                    fields + "}]}]}");
    frames(1);
    recorded().clear();
    return *engine->find("/Speaker")->get_component<AudioSource>();
  }

  RecordingBackend& recorded() { return *audio->recording(); }
  double now() const { return engine->time().since_start(); }

  AudioSystem* audio = nullptr;
};

}  // namespace wf::audio::test
