/*
 * Builds a mono sound by adding tones and noise into a buffer whose length is fixed at
 * construction. Each add shapes its layer with envelope_at and sums it over what is there, cutting
 * off whatever runs past the end. finish scales the result to a peak and moves the samples out, so
 * it comes last; finish_loop first blends the end into the beginning.
 */
#include "wf/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "wf/audio/sound_clip.h"

namespace wf::audio {

namespace {
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
// Shortest fade at a layer's end, so that a wave cut off mid-cycle does not click.
constexpr float kEndFade = 0.004f;  // seconds

float wave_at(Wave wave, float phase) {  // phase in [0, 1)
  switch (wave) {
    case Wave::sine:
      return std::sin(kTwoPi * phase);
    case Wave::triangle:
      return 4.0f * std::abs(phase - 0.5f) - 1.0f;
    case Wave::square:
      return phase < 0.5f ? 1.0f : -1.0f;
    case Wave::saw:
      return 2.0f * phase - 1.0f;
  }
  return 0.0f;
}

// Rounds down to a whole sample; negative times count as 0.
std::size_t sample_index(float seconds) {
  return static_cast<std::size_t>(std::max(0.0f, seconds) * static_cast<float>(kSampleRate));
}
}  // namespace

// A zero state would stay zero through every xorshift, so seed 0 becomes 1.
Synth::Synth(float seconds, std::uint32_t seed)
    : samples_(sample_index(seconds), 0.0f), state_(seed != 0 ? seed : 1) {}

float Synth::next_random() {
  // xorshift32: fast and the same everywhere, so every run makes the same sounds.
  state_ ^= state_ << 13U;
  state_ ^= state_ >> 17U;
  state_ ^= state_ << 5U;
  return static_cast<float>(state_) / 2147483648.0f - 1.0f;
}

float Synth::envelope_at(const Envelope& e, float t, float seconds) {
  float level = e.attack > 0 && t < e.attack ? t / e.attack : 1.0f;
  // decay is a time constant: with attack 0.01 and decay 0.1, the level at 0.11 s is about 0.37.
  // It never reaches zero by itself; the fade below does that.
  if (e.decay > 0 && t > e.attack) level *= std::exp(-(t - e.attack) / e.decay);
  const float left = seconds - t;
  const float fade = std::max(kEndFade, e.release);
  if (left < fade) level *= std::max(0.0f, left / fade);
  return level;
}

void Synth::add(const Tone& tone) {
  const std::size_t begin = sample_index(tone.start);
  const std::size_t end = std::min(samples_.size(), sample_index(tone.start + tone.seconds));
  const float dt = 1.0f / static_cast<float>(kSampleRate);
  // The slide is even in pitch, not in hertz: 200 to 800 Hz passes 400 halfway. Both frequencies
  // must be above zero.
  const float slide = tone.seconds > 0 ? std::log(tone.to_hz / tone.from_hz) / tone.seconds : 0.0f;
  float phase = 0;
  for (std::size_t i = begin; i < end; ++i) {
    const float t = static_cast<float>(i - begin) * dt;
    float hz = tone.from_hz * std::exp(slide * t);
    if (tone.vibrato_depth > 0)
      hz *= 1.0f + tone.vibrato_depth * std::sin(kTwoPi * tone.vibrato_hz * t);
    samples_[i] +=
        tone.gain * envelope_at(tone.envelope, t, tone.seconds) * wave_at(tone.wave, phase);
    // Summing the phase step by step keeps the wave continuous while hz changes; wrapping keeps it
    // in the range wave_at expects.
    phase += hz * dt;
    phase -= std::floor(phase);
  }
}

void Synth::add(const Noise& noise) {
  const std::size_t begin = sample_index(noise.start);
  const std::size_t end = std::min(samples_.size(), sample_index(noise.start + noise.seconds));
  const float dt = 1.0f / static_cast<float>(kSampleRate);
  // Share of each new random value let through: 1 leaves the noise unfiltered, less makes it
  // duller. The lower bound also keeps the division by sqrt(keep) finite.
  const float keep = std::clamp(noise.brightness, 0.001f, 1.0f);
  float filtered = 0;
  for (std::size_t i = begin; i < end; ++i) {
    const float t = static_cast<float>(i - begin) * dt;
    filtered += keep * (next_random() - filtered);
    float level = noise.gain * envelope_at(noise.envelope, t, noise.seconds);
    if (noise.tremolo_depth > 0) {
      // Swings between full level and 1 - depth: a depth of 0.4 moves between 1 and 0.6.
      level *= 1.0f - noise.tremolo_depth * 0.5f * (1.0f + std::sin(kTwoPi * noise.tremolo_hz * t));
    }
    // Dull noise is quieter after filtering; lift it back.
    samples_[i] += level * filtered / std::sqrt(keep);
  }
}

std::vector<float> Synth::finish(float peak) {
  float loudest = 0;
  for (const float s : samples_) loudest = std::max(loudest, std::abs(s));
  if (loudest > 0) {
    for (float& s : samples_) s *= peak / loudest;
  }
  return std::move(samples_);
}

std::vector<float> Synth::finish_loop(float crossfade, float peak) {
  // At most half the sound, so the head and the tail being blended never overlap.
  const std::size_t n = std::min(sample_index(crossfade), samples_.size() / 2);
  const std::size_t tail = samples_.size() - n;
  for (std::size_t i = 0; i < n; ++i) {
    const float w = static_cast<float>(i) / static_cast<float>(n);
    // With 1000 samples and n = 100, the loop is 900 long and starts on old sample 900, which
    // followed old sample 899, now the last; the wrap is therefore seamless.
    samples_[i] = samples_[i] * w + samples_[tail + i] * (1.0f - w);
  }
  samples_.resize(tail);
  return finish(peak);
}

float note_hz(int midi_note) {
  // Note 69 is 440 Hz and 12 notes double it, so 81 gives 880.
  return 440.0f * std::pow(2.0f, static_cast<float>(midi_note - 69) / 12.0f);
}

}  // namespace wf::audio
