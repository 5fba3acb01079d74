#pragma once
// Mixes playing voices into interleaved stereo float frames. Each voice is a
// mono clip with a volume on one of two buses (music, sound effects) whose
// gains apply on top; a clip at another rate is resampled linearly. A voice
// that does not loop drops out once it has played to its end. The mix is
// clamped to [-1, 1].
//
// Not thread-safe: the device backend calls it under the device's lock.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "wf/audio/sound_clip.h"

namespace wf::audio {

using VoiceId = std::uint64_t;  // 0 is no voice

enum class Bus { music, sound };

class Mixer {
 public:
  explicit Mixer(int output_rate = kSampleRate) : output_rate_(output_rate) {}

  void start(VoiceId id, std::shared_ptr<const SoundClip> clip, Bus bus, float volume, bool loop);
  void stop(VoiceId id);
  void set_bus_gain(Bus bus, float gain);
  // Writes `frames` stereo frames (2 x frames floats) to `out`.
  void mix(float* out, std::size_t frames);
  std::size_t voice_count() const { return voices_.size(); }

 private:
  struct Voice {
    VoiceId id = 0;
    std::shared_ptr<const SoundClip> clip;
    Bus bus = Bus::sound;
    float volume = 1;
    bool loop = false;
    double position = 0;  // in clip samples
    double step = 1;      // clip samples per output frame
  };
  // Adds the voice into mono_; false once it has ended.
  bool add_voice(Voice& voice, std::size_t frames);

  int output_rate_;
  std::vector<Voice> voices_;
  float bus_gain_[2] = {1, 1};
  std::vector<float> mono_;
};

}  // namespace wf::audio
