/*
 * Sums the playing voices into one block of interleaved stereo samples. start adds a voice with
 * its own read position, and the setters change gains that the next mix picks up. mix clears the
 * scratch buffer, has add_voice add each voice to it, drops voices that report their end, and
 * clamps the sum into the caller's buffer, which needs room for 2 * frames floats.
 */
#include "wf/audio/mixer.h"

#include <algorithm>
#include <cmath>

namespace wf::audio {

void Mixer::start(VoiceId id, std::shared_ptr<const SoundClip> clip, Bus bus, float volume,
                  bool loop, StereoGain ears) {
  // An empty looping clip would trap add_voice in its copy loop, since each run would be zero
  // long.
  if (clip == nullptr || clip->samples().empty()) return;
  // Clip samples per output frame: a 24000 Hz clip on a 48000 Hz output steps by 0.5.
  const double step = static_cast<double>(clip->sample_rate()) / output_rate_;
  voices_.push_back({id, std::move(clip), bus, volume, loop, 0.0, step, ears, ears});
}

void Mixer::stop(VoiceId id) {
  std::erase_if(voices_, [id](const Voice& v) { return v.id == id; });
}

void Mixer::set_ears(VoiceId id, StereoGain ears) {
  for (Voice& v : voices_) {
    if (v.id == id) v.ears = ears;
  }
}

void Mixer::set_bus_gain(Bus bus, float gain) {
  bus_gain_[static_cast<int>(bus)] = gain;
}

bool Mixer::add_voice(Voice& v, std::size_t frames) {
  const std::vector<float>& samples = v.clip->samples();
  const std::size_t count = samples.size();
  const float gain = v.volume * bus_gain_[static_cast<int>(v.bus)];
  // Each ear's gain slides from where the last mix left it to its new value.
  const float left = gain * v.heard.left;
  const float right = gain * v.heard.right;
  const float per_frame = frames > 0 ? 1.0f / static_cast<float>(frames) : 0.0f;
  const float left_step = (gain * v.ears.left - left) * per_frame;
  const float right_step = (gain * v.ears.right - right) * per_frame;
  v.heard = v.ears;
  float* out = mix_.data();
  const auto add = [&](std::size_t i, float sample) {
    // Counting from 1 lands the last frame exactly on the new gain: 0 to 1 over 4 frames gives
    // 0.25, 0.5, 0.75, 1.
    const auto k = static_cast<float>(i + 1);
    out[2 * i] += (left + left_step * k) * sample;
    out[2 * i + 1] += (right + right_step * k) * sample;
  };
  if (v.step == 1.0) {
    // Same rate: straight copies, a run at a time.
    std::size_t at = static_cast<std::size_t>(v.position);
    std::size_t done = 0;
    while (done < frames) {
      if (at >= count) {
        if (!v.loop) return false;
        at = 0;
      }
      const std::size_t run = std::min(frames - done, count - at);
      for (std::size_t i = 0; i < run; ++i) add(done + i, samples[at + i]);
      done += run;
      at += run;
    }
    v.position = static_cast<double>(at);
    return v.loop || at < count;
  }
  const double length = static_cast<double>(count);
  for (std::size_t i = 0; i < frames; ++i) {
    if (v.position >= length) {
      if (!v.loop) return false;
      // Keeps the fraction past the end: 100.5 in a 100-sample clip goes on from 0.5.
      v.position = std::fmod(v.position, length);
    }
    const auto index = static_cast<std::size_t>(v.position);
    const float t = static_cast<float>(v.position - static_cast<double>(index));
    // At the last sample a loop blends towards its first; a one-shot holds its value.
    const std::size_t next = index + 1 < count ? index + 1 : (v.loop ? 0 : index);
    add(i, samples[index] + (samples[next] - samples[index]) * t);
    v.position += v.step;
  }
  return v.loop || v.position < length;
}

void Mixer::mix(float* out, std::size_t frames) {
  mix_.assign(2 * frames, 0.0f);
  // The predicate does the mixing too, once per voice.
  std::erase_if(voices_, [this, frames](Voice& v) { return !add_voice(v, frames); });
  for (std::size_t i = 0; i < 2 * frames; ++i) out[i] = std::clamp(mix_[i], -1.0f, 1.0f);
}

}  // namespace wf::audio
