/*
 * Forwards the fight code's channel calls to the engine's audio system, where music and sound
 * effects have separate play and stop calls but share one volume call that takes a bus.
 */
#include "audio_output.h"

#include "wf/audio/audio_system.h"
#include "wf/core/engine.h"

namespace wf::fight {
namespace {

audio::Bus bus_of(Channel channel) {
  return channel == Channel::music ? audio::Bus::music : audio::Bus::sound;
}

class AudioModuleOutput : public SoundOutput {
 public:
  explicit AudioModuleOutput(Engine& engine) : engine_(engine) {}

  // Music always loops on its channel; sound effects play once.
  void play(Channel channel, const std::string& clip, float volume, bool /*loop*/) override {
    // The audio system is looked up on each call, so no pointer to it is kept between calls.
    audio::AudioSystem& audio = engine_.system<audio::AudioSystem>();
    if (channel == Channel::music) {
      audio.play_music(clip, volume);
    } else {
      audio.play_sound(clip, volume);
    }
  }
  void stop(Channel channel) override {
    audio::AudioSystem& audio = engine_.system<audio::AudioSystem>();
    if (channel == Channel::music) {
      audio.stop_music();
    } else {
      audio.stop_sounds();
    }
  }
  void set_volume(Channel channel, float volume) override {
    engine_.system<audio::AudioSystem>().set_volume(bus_of(channel), volume);
  }

 private:
  // Held by reference, so the engine must outlive this output.
  Engine& engine_;
};

}  // namespace

std::unique_ptr<SoundOutput> make_audio_module_output(Engine& engine) {
  return std::make_unique<AudioModuleOutput>(engine);
}

}  // namespace wf::fight
