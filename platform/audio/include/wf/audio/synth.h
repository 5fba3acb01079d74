#pragma once
// A small synthesiser for the game's sounds: tones (with pitch slides and
// vibrato) and filtered noise, each under an attack-and-decay envelope,
// summed into one mono buffer.

#include <cstdint>
#include <vector>

namespace wf::audio {

enum class Wave { sine, triangle, square, saw };

// Amplitude over a sound's life: a linear rise over `attack` seconds, then an
// exponential fall with time constant `decay` (0 holds the level), and a
// linear fade over the last `release` seconds (at least a few milliseconds,
// so that nothing clicks).
struct Envelope {
  float attack = 0.005f;
  float decay = 0;
  float release = 0;
};

struct Tone {
  float start = 0;  // seconds into the buffer
  float seconds = 0.1f;
  float from_hz = 440;
  float to_hz = 440;  // the pitch slides exponentially toward this
  float gain = 0.5f;
  Wave wave = Wave::sine;
  Envelope envelope;
  float vibrato_hz = 0;
  float vibrato_depth = 0;  // share of the pitch
};

struct Noise {
  float start = 0;
  float seconds = 0.1f;
  float gain = 0.5f;
  // One-pole low-pass amount from 0 (dull rumble) to 1 (white hiss).
  float brightness = 0.5f;
  Envelope envelope;
  float tremolo_hz = 0;
  float tremolo_depth = 0;  // 0 to 1
};

class Synth {
 public:
  Synth(float seconds, std::uint32_t seed);

  void add(const Tone& tone);
  void add(const Noise& noise);
  // The buffer scaled so that its loudest sample is `peak`.
  std::vector<float> finish(float peak = 0.8f);
  // As finish, for a clip that loops: the last `crossfade` seconds are blended
  // into the first ones and dropped, so the loop point is seamless.
  std::vector<float> finish_loop(float crossfade, float peak = 0.8f);

 private:
  float next_random();  // uniform in [-1, 1]
  static float envelope_at(const Envelope& e, float t, float seconds);

  std::vector<float> samples_;
  std::uint32_t state_;
};

// The frequency of a MIDI note number (69 is A4, 440 Hz).
float note_hz(int midi_note);

}  // namespace wf::audio
