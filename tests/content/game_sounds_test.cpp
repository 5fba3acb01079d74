// The game's synthesised sounds: every one exists, is real audio, and the
// variants of a sound differ.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "wf/audio/sound_library.h"

namespace game {
namespace {

using wf::audio::SoundLibrary;

TEST(GameSounds, EveryGameSoundIsAudibleFiniteAndOfAPlausibleLength) {
  SoundLibrary library;
  const std::vector<std::string> names = library.names();
  ASSERT_EQ(names.size(), 58u);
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
        "sounds/fight_win"}) {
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

}  // namespace
}  // namespace game
