// Sounds in the world by where they are: the mixer's two ears for a source
// near, far, beside and behind the listener, and the audio system hearing
// placed voices anew as their objects and the listener move.
#include "wf/audio/spatial.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "audio_scene.h"
#include "wf/audio/audio_listener.h"
#include "wf/audio/mixer.h"

namespace wf::audio {
namespace {

struct Heard {
  float left;
  float right;
};

// The last frame of a steady clip of level 0.5 mixed from `source`, once the
// ears have settled (the first mix slides into them).
Heard mixed_at(const Ears& ears, vec3 source, const Falloff& falloff) {
  Mixer mixer;
  mixer.start(1, std::make_shared<const SoundClip>("test", std::vector<float>(4096, 0.5f)),
              Bus::sound, 1.0f, false);
  std::vector<float> out(2 * 256);
  mixer.mix(out.data(), 256);
  mixer.set_ears(1, heard_gain(ears, source, falloff));
  mixer.mix(out.data(), 256);
  mixer.mix(out.data(), 256);
  return {out[out.size() - 2], out.back()};
}

TEST(Spatial, ASourceIsHeardByItsDistanceAndSideInTheMixersEars) {
  // Far enough away that the fall-off's bend toward silence does not show:
  // the level halves as the distance doubles.
  constexpr Falloff kOpen{2, 1e6f};
  constexpr Falloff kShort{2, 40};
  const Ears facing_z{{0, 0, 0}, kRight};
  const Ears facing_minus_z{{0, 0, 0}, -kRight};  // turned round: +x is on its left
  const Ears elsewhere{{100, 0, 100}, kRight};
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  constexpr float kInfinity = std::numeric_limits<float>::infinity();
  struct Case {
    const char* what;
    Ears ears;
    vec3 source;
    Falloff falloff;
    float level;  // of the louder ear, for a clip at 0.5
    int louder;   // -1 left, 0 both alike, +1 right
  };
  const Case cases[] = {
      {"on the listener", facing_z, {0, 0, 0}, kOpen, 0.5f, 0},
      {"ahead, inside the near distance", facing_z, {0, 0, 1.5f}, kOpen, 0.5f, 0},
      {"ahead, twice the near distance", facing_z, {0, 0, 4}, kOpen, 0.25f, 0},
      {"ahead, four times", facing_z, {0, 0, 8}, kOpen, 0.125f, 0},
      {"behind, as far as the last", facing_z, {0, 0, -8}, kOpen, 0.125f, 0},
      {"above, as far", facing_z, {0, 8, 0}, kOpen, 0.125f, 0},
      {"to the right", facing_z, {4, 0, 0}, kOpen, 0.25f, 1},
      {"to the left", facing_z, {-4, 0, 0}, kOpen, 0.25f, -1},
      {"to the right of a listener turned round", facing_minus_z, {4, 0, 0}, kOpen, 0.25f, -1},
      {"ahead of a listener elsewhere", elsewhere, {100, 0, 104}, kOpen, 0.25f, 0},
      {"at the far distance", facing_z, {0, 0, 40}, kShort, 0.0f, 0},
      {"past the far distance", facing_z, {0, 0, 55}, kShort, 0.0f, 0},
      {"past the far distance, behind", facing_z, {0, 0, -55}, kShort, 0.0f, 0},
      // A body thrown to no real place must not take the whole mix with it.
      {"at no real place", facing_z, {kNaN, 0, 0}, kOpen, 0.0f, 0},
      {"infinitely far", facing_z, {0, 0, kInfinity}, kOpen, 0.0f, 0},
      {"heard by ears at no real place", {{kNaN, 0, 0}, kRight}, {0, 0, 4}, kOpen, 0.0f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Heard h = mixed_at(c.ears, c.source, c.falloff);
    const float louder = std::max(h.left, h.right);
    EXPECT_NEAR(louder, c.level, 1e-3f);
    if (c.louder == 0) {
      EXPECT_FLOAT_EQ(h.left, h.right);
    } else {
      const float near_ear = c.louder > 0 ? h.right : h.left;
      const float far_ear = c.louder > 0 ? h.left : h.right;
      EXPECT_LT(far_ear, 0.5f * near_ear) << "clearly on its side";
      EXPECT_GT(far_ear, 0.0f) << "and still heard by the other ear";
    }
  }
  // Between the near and the far distance the bend toward silence only ever lowers it.
  float last = 1;
  for (float d = 2; d < 40; d += 2) {
    const float level = mixed_at(facing_z, {0, 0, d}, kShort).left;
    EXPECT_LT(level, d == 2 ? 0.51f : last) << d;
    EXPECT_LE(level, 0.5f * 2 / d + 1e-6f) << d;
    EXPECT_GT(level, 0.0f) << d;
    last = level;
  }
}

TEST(Spatial, ANewPairOfEarGainsIsReachedOverOneMixWithoutAJump) {
  Mixer mixer;
  mixer.start(1, std::make_shared<const SoundClip>("test", std::vector<float>(4096, 0.5f)),
              Bus::sound, 1.0f, false);
  mixer.set_ears(1, {0, 1});
  std::vector<float> out(2 * 64);
  mixer.mix(out.data(), 64);
  for (std::size_t i = 1; i < 64; ++i) {
    EXPECT_LE(out[2 * i], out[2 * (i - 1)]) << i;
    EXPECT_LT(out[2 * (i - 1)] - out[2 * i], 0.02f) << i;
  }
  EXPECT_FLOAT_EQ(out[2 * 63], 0.0f);
  EXPECT_FLOAT_EQ(out[2 * 63 + 1], 0.5f);
}

// --- The audio system ------------------------------------------------------

class PlacedVoices : public test::AudioScene {
 protected:
  // A fresh engine with a listener at the origin facing +z, and a speaker
  // (`fields` for its audio source) at `at`.
  AudioSource& scene(vec3 at, const std::string& fields = R"({"clip": "test/second"})",
                     bool listener = true) {
    restart_engine();
    audio = &engine->system<AudioSystem>();
    audio->library().add(test::tone("test/second", 1.0));
    const std::string where = "[" + std::to_string(at.x) + ", " + std::to_string(at.y) + ", " +
                              std::to_string(at.z) + "]";
    load("scenes/placed.json",
         R"({"objects": [
      {"name": "Camera", "components": [)" +
             std::string(listener ? R"({"type": "AudioListener"})" : "") +
             R"(]},
      {"name": "Speaker", "position": )" +
             where + R"(, "components": [{"type": "AudioSource", "fields": )" + fields + "}]}]}");
    frames(1);
    recorded().clear();
    return *engine->find("/Speaker")->get_component<AudioSource>();
  }
  const VoiceEvent& last_play() {
    const auto& events = recorded().events();
    EXPECT_FALSE(events.empty());
    return events[events.size() - 1];
  }
};

TEST_F(PlacedVoices, AVoiceStartsAsHeardFromTheListenerOrTheSameInBothEars) {
  struct Case {
    const char* what;
    vec3 at;
    std::string fields;
    bool listener;
    bool flat;
  };
  const Case cases[] = {
      {"far to the right", {30, 0, 0}, R"({"clip": "test/second"})", true, false},
      {"not positional", {30, 0, 0}, R"({"clip": "test/second", "positional": false})", true, true},
      {"no listener", {30, 0, 0}, R"({"clip": "test/second"})", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AudioSource& source = scene(c.at, c.fields, c.listener);
    source.play();
    const StereoGain ears = last_play().ears;
    if (c.flat) {
      EXPECT_EQ(ears, StereoGain{});
    } else {
      EXPECT_EQ(ears, heard_gain({}, c.at, {source.nearDistance, source.farDistance}));
      EXPECT_LT(ears.left, ears.right);
      EXPECT_LT(ears.right, 0.5f);
    }
    source.play_one_shot(source.clip);
    EXPECT_EQ(last_play().ears, ears) << "a one-shot alike";
  }
}

TEST_F(PlacedVoices, APlayingVoiceFollowsItsObjectAndSilentOnesAreLeftAlone) {
  AudioSource& source = scene({0, 0, 10});
  source.play();
  const VoiceId voice = last_play().voice;
  frames(1);
  EXPECT_TRUE(recorded().last_ears().empty()) << "nothing moved";

  engine->find("/Speaker")->transform().set_position({0, 0, 50});
  frames(1);
  ASSERT_EQ(recorded().last_ears().size(), 1u);
  EXPECT_EQ(recorded().last_ears()[0].voice, voice);
  const StereoGain far = recorded().last_ears()[0].ears;
  EXPECT_LT(far.left, last_play().ears.left) << "quieter further off";

  engine->find("/Camera")->transform().set_position({0, 0, 45});
  frames(1);
  ASSERT_EQ(recorded().last_ears().size(), 1u);
  EXPECT_GT(recorded().last_ears()[0].ears.left, far.left) << "louder as the listener comes";

  source.stop();
  engine->find("/Speaker")->transform().set_position({0, 0, 5});
  recorded().set_ears({});
  frames(1);
  EXPECT_TRUE(recorded().last_ears().empty()) << "a stopped source is not heard anew";
}

}  // namespace
}  // namespace wf::audio
