// The game's synthesised sounds: every one exists, is real audio, the
// variants of a sound differ, and each fighter's cry is its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <numbers>
#include <string>
#include <vector>

#include "wf/audio/sound_library.h"

namespace game {
namespace {

using wf::audio::SoundLibrary;

TEST(GameSounds, EveryGameSoundIsAudibleFiniteAndOfAPlausibleLength) {
  SoundLibrary library;
  const std::vector<std::string> names = library.names();
  ASSERT_EQ(names.size(), 68u);
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const auto clip = library.find(name);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), name);
    EXPECT_GE(clip->length(), 0.05);
    EXPECT_LE(clip->length(), 10.0);
    float peak = 0;
    double energy = 0;
    for (const float s : clip->samples()) {
      ASSERT_TRUE(std::isfinite(s));
      peak = std::max(peak, std::abs(s));
      energy += static_cast<double>(s) * s;
    }
    EXPECT_GT(peak, 0.5f);
    EXPECT_LE(peak, 0.9f);
    EXPECT_GT(energy / static_cast<double>(clip->samples().size()), 1e-4) << "more than a click";
  }
}

TEST(GameSounds, TheSoundsTheGameNamesAreThere) {
  SoundLibrary library;
  for (const char* name :
       {"sounds/footstep_ground1", "sounds/footstep_ground4", "sounds/footstep_water3",
        "sounds/landing", "sounds/hammer2", "sounds/grinding", "sounds/bark3", "sounds/moo1",
        "sounds/caw2", "sounds/cheer3", "sounds/roar2", "sounds/hit1", "sounds/feeding",
        "sounds/coin", "sounds/menu_click", "sounds/menu_music", "sounds/fight_music",
        "sounds/fight_win", "sounds/neigh2"}) {
    EXPECT_NE(library.find(name), nullptr) << name;
  }
  EXPECT_EQ(library.find("sounds/footstep_ground5"), nullptr);
}

TEST(GameSounds, VariantsOfASoundDiffer) {
  SoundLibrary library;
  EXPECT_NE(library.find("sounds/hit1")->samples(), library.find("sounds/hit2")->samples());
  EXPECT_NE(library.find("sounds/footstep_ground1")->samples(),
            library.find("sounds/footstep_ground2")->samples());
}

// --- What a clip sounds like ------------------------------------------------

// Power in 12 bands of half an octave from 50 Hz up, as shares of the whole:
// frames of 2048 samples, each through a Hann window and a plain FFT.
constexpr std::size_t kFrame = 2048;
constexpr std::size_t kBands = 12;

void fft(std::vector<std::complex<float>>& a) {
  const std::size_t n = a.size();
  for (std::size_t i = 1, j = 0; i < n; ++i) {
    std::size_t bit = n >> 1U;
    for (; (j & bit) != 0; bit >>= 1U) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  for (std::size_t len = 2; len <= n; len <<= 1U) {
    const float turn = -2.0f * std::numbers::pi_v<float> / static_cast<float>(len);
    const std::complex<float> w_len(std::cos(turn), std::sin(turn));
    for (std::size_t i = 0; i < n; i += len) {
      std::complex<float> w(1);
      for (std::size_t k = 0; k < len / 2; ++k) {
        const std::complex<float> u = a[i + k];
        const std::complex<float> v = a[i + k + len / 2] * w;
        a[i + k] = u + v;
        a[i + k + len / 2] = u - v;
        w *= w_len;
      }
    }
  }
}

struct Character {
  std::array<double, kBands> spectrum{};  // shares of the power
  std::vector<double> envelope;           // loudness every 50 ms, as shares of the loudest
  double centroid_hz = 0;                 // where the power sits
};

Character character_of(const std::vector<float>& samples) {
  Character c;
  const double bin_hz = static_cast<double>(wf::audio::kSampleRate) / kFrame;
  double total = 0;
  double weighted = 0;
  std::vector<std::complex<float>> frame(kFrame);
  for (std::size_t at = 0; at + kFrame <= samples.size(); at += kFrame) {
    for (std::size_t i = 0; i < kFrame; ++i) {
      const float hann =
          0.5f - 0.5f * std::cos(2 * std::numbers::pi_v<float> * static_cast<float>(i) / kFrame);
      frame[i] = samples[at + i] * hann;
    }
    fft(frame);
    for (std::size_t bin = 1; bin < kFrame / 2; ++bin) {
      const double hz = bin_hz * static_cast<double>(bin);
      const double power = std::norm(frame[bin]);
      total += power;
      weighted += power * hz;
      if (hz < 50) continue;
      const auto band = static_cast<std::size_t>(2 * std::log2(hz / 50));
      c.spectrum[std::min(band, kBands - 1)] += power;
    }
  }
  for (double& share : c.spectrum) share /= total;
  c.centroid_hz = weighted / total;
  const std::size_t slice = wf::audio::kSampleRate / 20;
  double loudest = 0;
  for (std::size_t at = 0; at < samples.size(); at += slice) {
    double energy = 0;
    const std::size_t end = std::min(samples.size(), at + slice);
    for (std::size_t i = at; i < end; ++i) energy += static_cast<double>(samples[i]) * samples[i];
    c.envelope.push_back(std::sqrt(energy / static_cast<double>(slice)));
    loudest = std::max(loudest, c.envelope.back());
  }
  for (double& level : c.envelope) level /= loudest;
  return c;
}

double spectrum_difference(const Character& a, const Character& b) {
  double d = 0;
  for (std::size_t i = 0; i < kBands; ++i) d += std::abs(a.spectrum[i] - b.spectrum[i]);
  return d;
}

double envelope_difference(const Character& a, const Character& b) {
  const std::size_t n = std::max(a.envelope.size(), b.envelope.size());
  double d = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const double x = i < a.envelope.size() ? a.envelope[i] : 0;
    const double y = i < b.envelope.size() ? b.envelope[i] : 0;
    d += std::abs(x - y);
  }
  return d / static_cast<double>(n);
}

TEST(GameSounds, EachFightersCryAndTheGetUpSoundAreTheirOwn) {
  // The cry each fighter's entry names (the scene check holds the entries to
  // sounds the library has), and the sound of a fighter getting up.
  const char* const names[] = {"sounds/wolf_howl",  "sounds/boar_squeal",   "sounds/lynx_yowl",
                               "sounds/bear_growl", "sounds/eagle_screech", "sounds/tiger_roar",
                               "sounds/get_up",     "sounds/roar1"};
  SoundLibrary library;
  std::vector<Character> heard;
  for (const char* name : names) {
    const auto clip = library.find(name);
    ASSERT_NE(clip, nullptr) << name;
    heard.push_back(character_of(clip->samples()));
  }
  // Every pair differs clearly in where its power sits or in how it swells
  // and dies away: none is another with a small change. The world's
  // creatures roar too, and no fighter sounds like them.
  for (std::size_t i = 0; i < heard.size(); ++i) {
    for (std::size_t j = i + 1; j < heard.size(); ++j) {
      const double spectrum = spectrum_difference(heard[i], heard[j]);
      const double envelope = envelope_difference(heard[i], heard[j]);
      EXPECT_TRUE(spectrum > 0.5 || envelope > 0.2)
          << names[i] << " and " << names[j] << ": spectra " << spectrum << " apart, envelopes "
          << envelope << " apart";
    }
  }
  // The eagle screeches highest of the six, the bear growls lowest.
  for (std::size_t i = 0; i < 6; ++i) {
    SCOPED_TRACE(names[i]);
    if (i != 4) {
      EXPECT_GT(heard[4].centroid_hz, heard[i].centroid_hz);
    }
    if (i != 3) {
      EXPECT_LT(heard[3].centroid_hz, heard[i].centroid_hz);
    }
  }
}

}  // namespace
}  // namespace game
