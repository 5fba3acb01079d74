#pragma once
// Sound clips: mono samples at a known rate. The game's clips are made by our
// own synthesiser (sound_library.h) and named like assets ("sounds/coin").

#include <cassert>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "wf/core/asset.h"

namespace wf::audio {

// Asset kind tag: sound clips by name.
struct Sound {
  static constexpr std::string_view kAssetKind = "sound";
};

inline constexpr int kSampleRate = 44100;

class SoundClip {
 public:
  SoundClip(std::string name, std::vector<float> samples, int sample_rate = kSampleRate)
      : name_(std::move(name)), samples_(std::move(samples)), sample_rate_(sample_rate) {
    assert(sample_rate > 0);
  }

  const std::string& name() const { return name_; }
  const std::vector<float>& samples() const { return samples_; }
  int sample_rate() const { return sample_rate_; }
  // Seconds.
  double length() const { return static_cast<double>(samples_.size()) / sample_rate_; }

 private:
  std::string name_;
  std::vector<float> samples_;
  int sample_rate_;
};

}  // namespace wf::audio
