// The footstep choice shared by the player and the creatures.
#include "exploration/footstep_choice.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace game::test {
namespace {

SoundList clips(int count) {
  SoundList list;
  for (int i = 0; i < count; ++i) list.push_back({{"step" + std::to_string(i)}});
  return list;
}

struct ChoiceCase {
  const char* name;
  int clips;
  std::uint64_t seed;
  friend void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }
};

class FootstepChoice : public ::testing::TestWithParam<ChoiceCase> {};

// Over many steps: never the clip just played (with two or more), every
// clip heard about as often as the others, and the list keeps its clips.
TEST_P(FootstepChoice, NeverRepeatsAndPlaysEveryClip) {
  const ChoiceCase& c = GetParam();
  SoundList list = clips(c.clips);
  wf::Random random(c.seed);
  constexpr int kSteps = 600;
  std::map<std::string, int> heard;
  std::string last;
  for (int i = 0; i < kSteps; ++i) {
    const wf::Asset<wf::audio::Sound>* clip = next_footstep(list, random);
    ASSERT_NE(clip, nullptr);
    if (c.clips > 1) {
      ASSERT_NE(clip->name, last) << "step " << i << " repeats";
    }
    last = clip->name;
    ++heard[clip->name];
  }
  ASSERT_EQ(static_cast<int>(heard.size()), c.clips);
  const int fair = kSteps / c.clips;
  for (const auto& [name, count] : heard) {
    EXPECT_GT(count, fair / 2) << name;
    EXPECT_LT(count, fair * 2) << name;
  }
  EXPECT_EQ(list.size(), static_cast<std::size_t>(c.clips));
}

INSTANTIATE_TEST_SUITE_P(Lists, FootstepChoice,
                         ::testing::Values(ChoiceCase{"one", 1, 1}, ChoiceCase{"two", 2, 2},
                                           ChoiceCase{"three", 3, 3}, ChoiceCase{"four", 4, 4},
                                           ChoiceCase{"seven", 7, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FootstepChoiceEmpty, AnEmptyListGivesNothingAndPlaysNothing) {
  SoundList none;
  wf::Random random;
  EXPECT_EQ(next_footstep(none, random), nullptr);
  wf::audio::AudioSource source;
  play_footstep(none, source, random);
  EXPECT_TRUE(source.clip.empty());
}

}  // namespace
}  // namespace game::test
