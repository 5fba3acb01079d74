// The synthesiser's envelope at the end of a tone: a release fades it out
// linearly over its seconds; without one only the last few milliseconds fade.
#include "wf/audio/synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "wf/audio/sound_clip.h"

namespace wf::audio {
namespace {

TEST(Synth, AToneFadesOutOverItsRelease) {
  struct Case {
    float release;     // seconds
    float before_end;  // seconds before the tone ends
    float level;       // share of the held level
  };
  const Case cases[] = {
      {0, 0.05f, 1},   {0, 0.002f, 0.5f},  // only the short anti-click fade
      {0.1f, 0.2f, 1}, {0.1f, 0.05f, 0.5f}, {0.1f, 0.01f, 0.1f}, {0.4f, 0.3f, 0.75f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "release " << c.release << ", " << c.before_end << " s before the end");
    Synth s(1.0f, 1);
    // A square wave: every sample is the envelope's level, up or down.
    s.add(Tone{.seconds = 1,
               .from_hz = 100,
               .to_hz = 100,
               .gain = 0.5f,
               .wave = Wave::square,
               .envelope = {0, 0, c.release}});
    const std::vector<float> out = s.finish(1.0f);
    const auto at = static_cast<std::size_t>((1 - c.before_end) * kSampleRate);
    EXPECT_NEAR(std::abs(out[at]), c.level, 0.01f);
  }
}

}  // namespace
}  // namespace wf::audio
