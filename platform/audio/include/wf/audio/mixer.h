#pragma once
// Mixes playing voices into interleaved stereo float frames. Each voice is a
// mono clip with a volume on one of two buses (music, sound effects) whose
// gains apply on top, and a gain for each ear (where it is heard from,
// spatial.h); a clip at another rate is resampled linearly. A voice that
// does not loop drops out once it has played to its end. The mix is clamped
// to [-1, 1].
//
// A voice's ear gains change smoothly: a new pair is reached over one mix
// call, so that a source moving frame by frame does not click.
//
// Not thread-safe: the device backend calls it under the device's lock.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "wf/audio/sound_clip.h"
#include "wf/audio/spatial.h"

namespace wf::audio {

using VoiceId = std::uint64_t;  // 0 is no voice

enum class Bus { music, sound };

class Mixer {
 public:
  explicit Mixer(int output_rate = kSampleRate) : output_rate_(output_rate) {}

  void start(VoiceId id, std::shared_ptr<const SoundClip> clip, Bus bus, float volume, bool loop,
             StereoGain ears = {});
  void stop(VoiceId id);
  // The voice's gain in each ear from the next mix on; nothing for a voice
  // that is not playing.
  void set_ears(VoiceId id, StereoGain ears);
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
    StereoGain ears;      // reached by the end of the next mix
    StereoGain heard;     // as the last mix ended
  };
  // Adds the voice into mix_; false once it has ended.
  bool add_voice(Voice& voice, std::size_t frames);

  int output_rate_;
  std::vector<Voice> voices_;
  float bus_gain_[2] = {1, 1};
  std::vector<float> mix_;  // interleaved stereo
};

}  // namespace wf::audio
