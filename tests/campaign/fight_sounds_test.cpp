// The campaign's fight is heard: every move and impact names a sound of its
// own, each fighter cries its own cry, and the game's sound library has each
// of them.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "campaign_fixture.h"
#include "wf/audio/sound_library.h"
#include "wf/fight/fight_manager.h"
#include "wf/fight/fight_screen.h"

namespace game {
namespace {

using wf::fight::Attack;
using wf::fight::FightSound;

class FightSounds : public test::CampaignFixture {};

TEST_F(FightSounds, EveryMoveAndImpactNamesASoundOfItsOwnThatTheGameHas) {
  struct Case {
    FightSound sound;
    bool per_attack;
  };
  const Case cases[] = {
      {FightSound::wind_up, true},     {FightSound::strike, true},
      {FightSound::hit, true},         {FightSound::block, true},
      {FightSound::jump, false},       {FightSound::land, false},
      {FightSound::knock_down, false}, {FightSound::get_up, false},
      {FightSound::knock_out, false},  {FightSound::time_up, false},
      {FightSound::fight_call, false}, {FightSound::step, false},
      {FightSound::guard, false},
  };
  wf::Object* fight_template = engine->active_scene().find_template("Fight");
  ASSERT_NE(fight_template, nullptr);
  const auto* screen = fight_template->get_component<wf::fight::FightScreen>();
  ASSERT_NE(screen, nullptr);
  wf::audio::SoundLibrary library;
  std::set<std::string> seen;
  for (const Case& c : cases) {
    for (int a = 0; a < (c.per_attack ? 3 : 1); ++a) {
      const auto attack = static_cast<Attack>(a);
      SCOPED_TRACE(testing::Message() << "sound " << static_cast<int>(c.sound) << ", attack " << a);
      const std::string& name = screen->sound(c.sound, attack).name;
      ASSERT_FALSE(name.empty());
      EXPECT_NE(library.find(name), nullptr) << name;
      EXPECT_TRUE(seen.insert(name).second) << name << " is another's";
    }
  }
}

// Each of the six animals cries its own cry when chosen and when it wins:
// one the library has, and no other fighter's nor the world's creatures'.
TEST_F(FightSounds, EachFighterHasACryOfItsOwn) {
  ASSERT_NE(fight, nullptr);
  ASSERT_EQ(fight->fighters.size(), 6u);
  wf::audio::SoundLibrary library;
  std::set<std::string> cries{"sounds/roar1", "sounds/roar2"};
  for (const auto& fighter : fight->fighters) {
    ASSERT_TRUE(fighter);
    const std::string& cry = fighter->selectionSound.name;
    SCOPED_TRACE(fighter->fighterName + ": " + cry);
    EXPECT_NE(library.find(cry), nullptr);
    EXPECT_TRUE(cries.insert(cry).second) << "another's cry";
  }
}

}  // namespace
}  // namespace game
