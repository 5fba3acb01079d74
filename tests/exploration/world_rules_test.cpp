// The world's own rules: death and standing up again, the health bar,
// thrown stones, loot coins and the pause menu.
#include <gmock/gmock.h>

#include "exploration/coin_pickup.h"
#include "exploration/damage_zone.h"
#include "exploration/health_bar.h"
#include "exploration/pause_menu.h"
#include "exploration/player_death.h"
#include "exploration/stone_thrower.h"
#include "shell/pref_keys.h"
#include "wf/physics/rigid_body.h"
#include "wf/ui/canvas.h"
#include "wf/ui/focus_navigator.h"
#include "wf/ui/transient_message.h"
#include "world_fixture.h"

namespace game::test {
namespace {

using wf::Key;

// Drives the running engine through small JSON scenes and checks what the player would notice. A
// test builds its scene with world(), advances frames or seconds, then reads components,
// transforms, saved prefs or input state. The engine is the shared state: restart_engine()
// replaces it, so references taken earlier must not be used afterwards, while prefs are expected
// to survive. RulesTest supplies the player lookup, and the two pause fixtures derive from it,
// adding a menu scene in SetUp and helpers that feed it key presses.
class RulesTest : public WorldFixture {
 protected:
  wf::Object& player_object() { return *engine->find_with_tag("Player"); }
  // Looks the player up anew on each call, so it stays right after restart_engine(). Both lookups
  // are dereferenced unchecked: the scene must hold an object tagged "Player" with a
  // LocomotionPlayer.
  LocomotionPlayer& player() { return *player_object().get_component<LocomotionPlayer>(); }
};

TEST_F(RulesTest, HealthAtZeroFellsThePlayerAndThreeSecondsLaterItStandsAtTheStart) {
  // The second and third arguments of player_at() are spliced into JSON lists, hence their leading
  // commas. The starting health of 80 also serves as the full mark of the bar.
  world(player_at("[4, 0, 2]", R"(, "health": 80)", R"(, {"type": "PlayerDeath"})") + R"(,
    {"name": "Hud", "components": [{"type": "Canvas"}], "children": [
      {"name": "Bar", "components": [{"type": "HealthBar", "fields": {"fill": "/Hud/Bar/Fill"}}],
       "children": [{"name": "Fill", "components": [{"type": "Image", "fields": {"kind": "filled"}}]}]}]})");
  run(3);
  auto& fill = part<wf::ui::Image>("/Hud/Bar/Fill");
  EXPECT_FLOAT_EQ(fill.fillAmount, 1);
  // 20 of the starting 80 gives a fill of 20 / 80 = 0.25; measured against 100 it would be 0.2.
  player().health = 20;
  frame();
  EXPECT_FLOAT_EQ(fill.fillAmount, 0.25f);

  // Moved away from the start before dying, so that being back at (4, 0, 2) later proves a return
  // and not merely that the player stayed put.
  player_object().transform().set_position({9, 0, 9});
  player().health = 0;
  run(2);
  EXPECT_FALSE(player().alive);
  EXPECT_FALSE(player().enabled()) << "no controls while down";
  run_seconds(1);
  EXPECT_LT(player_object().transform().up().y, 0.1f) << "lying on the ground";
  EXPECT_FLOAT_EQ(fill.fillAmount, 0);

  // Together with the second above, about 3.8 s have passed since the fall, which leaves room for
  // the three seconds on the ground and for standing up.
  run_seconds(2.8f);
  EXPECT_TRUE(player().alive);
  EXPECT_FLOAT_EQ(player().health, 80) << "the health it started with";
  EXPECT_NEAR(glm::distance(player_object().transform().position(), wf::vec3(4, 0, 2)), 0, 0.05);
  EXPECT_GT(player_object().transform().up().y, 0.99f);
  EXPECT_TRUE(player().enabled());
  EXPECT_FLOAT_EQ(fill.fillAmount, 1);
}

TEST_F(RulesTest, TheFireBurnsOnlyThePlayerWhileItStandsInIt) {
  // The trigger box is centred at height 1 with size 2, so it spans 0 to 2 in height and -1 to 1
  // sideways, with the player inside. The crate stands in it too: if its presence also cost the
  // player health, a second would take 60 rather than 30.
  world(player_at("[0, 0, 0]", R"(, "health": 100)") + R"(,
    {"name": "Fire", "position": [0, 1, 0],
     "components": [{"type": "BoxCollider", "fields": {"trigger": true, "size": [2, 2, 2]}},
                    {"type": "DamageZone", "fields": {"damagePerSecond": 30}}]},
    {"name": "Crate", "position": [0, 0, 0.2], "components": [{"type": "CharacterController"}]})");
  run_seconds(1);
  // 100 - 30 per second * 1 s = 70; the tolerance of 1.5 allows for 0.05 s of burning more or
  // less.
  EXPECT_NEAR(player().health, 70, 1.5);
  player_object().transform().set_position({10, 0, 0});
  // A few steps let the zone notice that the player has left before the reference health is read.
  run(3);
  const float outside = player().health;
  run_seconds(1);
  EXPECT_FLOAT_EQ(player().health, outside);
}

TEST_F(RulesTest, AFallSaysWhatFelledThePlayerUntilItStandsAgain) {
  const struct {
    const char* what;
    bool in_fire;
    const char* message;
  } cases[] = {
      {"burned", true, "Burned in the fire"},
      {"health gone some other way", false, "You died"},
  };
  // Each case gets a new engine, so a message or a fall from the previous case cannot leak into
  // the next. The player starts at (9, 0, 9), well outside the fire.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    restart_engine();
    world(player_at("[9, 0, 9]", R"(, "health": 10)", R"(, {"type": "PlayerDeath"})") +
          R"(,
      {"name": "Fire", "position": [0, 1, 0],
       "components": [{"type": "BoxCollider", "fields": {"trigger": true, "size": [2, 2, 2]}},
                      {"type": "DamageZone", "fields": {"damagePerSecond": 30}}]})");
    run(3);
    auto& messages = engine->system<wf::ui::TransientMessages>();
    EXPECT_EQ(messages.text(), "");
    if (c.in_fire) {
      // At 30 damage per second, 10 health lasts about a third of a second, so the player is down
      // before the half second below is over.
      player_object().transform().set_position({0, 0, 0});
    } else {
      player().health = 0;
    }
    run_seconds(0.5f);
    EXPECT_FALSE(player().alive);
    EXPECT_EQ(messages.text(), c.message);
    run_seconds(3.5f);
    EXPECT_TRUE(player().alive);
    EXPECT_EQ(messages.text(), "") << "gone by the time it stands";
  }
}

TEST_F(RulesTest, NegativeHealthCountsAsDeadOnce) {
  world(player_at("[0, 0, 0]", R"(, "health": 50)", R"(, {"type": "PlayerDeath"})"));
  run(3);
  player().health = -30;
  run(2);
  // Counted after the fall has begun, so its own routine is already included. Health stays below
  // zero during the next ten steps, and a death check that fired again would raise the count.
  const std::size_t routines = engine->routine_count();
  run(10);
  EXPECT_FALSE(player().alive);
  EXPECT_EQ(engine->routine_count(), routines) << "one fall, not one per step";
}

TEST_F(RulesTest, ThePointerThrowsAStoneTaggedBulletThatVanishesAfterItsLife) {
  world(player_at("[0, 0, 0]", "", R"(, {"type": "StoneThrower",
                                          "fields": {"stone": "/Stone", "lifetime": 1}})"),
        R"({"name": "Stone", "components": [{"type": "SphereCollider", "fields": {"radius": 0.1}},
                                             {"type": "RigidBody", "fields": {"mass": 0.4}}]})");
  run(3);
  pointer(0, true);
  frame();
  pointer(0, false);
  // The scene's JSON gives the stone no tag, so what is found here got "bullet" from the throw.
  const auto stones = engine->find_all_with_tag("bullet");
  ASSERT_EQ(stones.size(), 1u);
  run(3);
  EXPECT_GT(stones[0]->get_component<wf::physics::RigidBody>()->velocity().z, 10)
      << "flung along the view";
  EXPECT_GT(stones[0]->transform().position().z, 0.7f);
  // With the steps above this exceeds the lifetime of 1 s. The tag is searched again because the
  // pointers in `stones` may no longer be valid.
  run_seconds(1.1f);
  EXPECT_TRUE(engine->find_all_with_tag("bullet").empty());
}

TEST_F(RulesTest, ThrowsWaitForTheCooldownAndNeverComeFromARider) {
  world(player_at("[0, 0, 0]", "", R"(, {"type": "StoneThrower", "fields": {"stone": "/Stone"}})"),
        R"({"name": "Stone", "components": [{"type": "SphereCollider"}, {"type": "RigidBody"}]})");
  run(3);
  auto& thrower = part<StoneThrower>("/Player");
  thrower.Throw();
  // No time passes between the two calls, so the second falls within the cooldown and is not
  // counted.
  thrower.Throw();
  EXPECT_EQ(thrower.thrown(), 1);
  // Lets the cooldown run out first, so that the refusal below can only be due to riding.
  run_seconds(0.5f);
  player().ridingHorse = true;
  thrower.Throw();
  EXPECT_EQ(thrower.thrown(), 1);
  player().ridingHorse = false;
  // Succeeds without further waiting, which shows that the refused throw did not start a new
  // cooldown.
  thrower.Throw();
  EXPECT_EQ(thrower.thrown(), 2);
}

TEST_F(RulesTest, LootFliesToThePlayerAndItsCoinsAreSavedAtOnce) {
  // This player is a bare tagged object with no LocomotionPlayer, so player() must not be used
  // here.
  world(R"(, {"name": "Player", "tag": "Player", "position": [0, 0, 0]},
    {"name": "Coin", "position": [3, 0, 0], "components": [{"type": "CoinPickup", "fields": {"value": 10}}]},
    {"name": "Coin", "position": [-2, 0, 1], "components": [{"type": "CoinPickup", "fields": {"value": 10}}]})");
  run_seconds(0.5f);
  EXPECT_EQ(engine->prefs().get_int(keys::kCoins, keys::kDefaultCoins), keys::kDefaultCoins)
      << "the loot rests first";
  // Two seconds in all cover the rest and the flight of both coins: 10 + 10 = 20 on top of the
  // default.
  run_seconds(1.5f);
  EXPECT_EQ(engine->prefs().get_int(keys::kCoins, keys::kDefaultCoins), keys::kDefaultCoins + 20);
  restart_engine();
  EXPECT_EQ(engine->prefs().get_int(keys::kCoins, 0), keys::kDefaultCoins + 20) << "saved";
}

class PauseTest : public RulesTest {
 protected:
  void SetUp() override {
    // The base SetUp has to come first, since world() and the input calls below need what it
    // prepares.
    RulesTest::SetUp();
    world(player_at("[0, 0, 0]") + R"(,
      {"name": "Hud", "components": [{"type": "Canvas"},
         {"type": "PauseMenu", "fields": {"panel": "/Hud/Panel", "musicLabel": "/Hud/Panel/Music",
                                          "soundsLabel": "/Hud/Panel/Sounds"}}],
       "children": [{"name": "Panel", "children": [
         {"name": "Music", "components": [{"type": "Label"}]},
         {"name": "Sounds", "components": [{"type": "Label"}]}]}]})");
    // Locked as during play, so the tests can see pausing free the pointer and resuming lock it
    // again.
    engine->input().set_pointer_locked(true);
    run(2);
  }
  PauseMenu& menu() { return part<PauseMenu>("/Hud"); }
  // The release and its frame make the next call a new key press; a key still held would not count
  // as pressed again.
  void escape() {
    press(Key::Escape);
    frame();
    release(Key::Escape);
    frame();
  }
};

TEST_F(PauseTest, EscapeStopsTimeAndFreesThePointerAndEscapeAgainResumes) {
  EXPECT_FALSE(at("/Hud/Panel").active_self());
  escape();
  EXPECT_TRUE(menu().paused());
  EXPECT_TRUE(at("/Hud/Panel").active_self());
  EXPECT_FLOAT_EQ(engine->time().scale(), 0);
  EXPECT_FALSE(engine->input().pointer_locked());
  EXPECT_FALSE(player().enabled());
  engine->input().pointer_motion({40, 0});
  EXPECT_FLOAT_EQ(engine->input().axis("Mouse X"), 0) << "the camera does not turn";
  // This clock counts scaled time: with a scale of 0, the ten steps still run but add nothing to
  // it.
  const double game_time = engine->time().since_start();
  run(10);
  EXPECT_DOUBLE_EQ(engine->time().since_start(), game_time);

  escape();
  EXPECT_FALSE(menu().paused());
  EXPECT_FALSE(at("/Hud/Panel").active_self());
  EXPECT_FLOAT_EQ(engine->time().scale(), 1);
  EXPECT_TRUE(engine->input().pointer_locked());
  EXPECT_TRUE(player().enabled());
}

TEST_F(PauseTest, MusicAndSoundTogglesAreSavedAndShown) {
  escape();
  menu().ToggleMusic();
  EXPECT_EQ(engine->prefs().get_int(keys::kMusicEnabled, 1), 0);
  EXPECT_EQ(part<wf::ui::Label>("/Hud/Panel/Music").text, "Music: Off");
  EXPECT_EQ(part<wf::ui::Label>("/Hud/Panel/Sounds").text, "Sounds: On");
  // Sounds are toggled once and end at 0, music twice and ends back at 1. The sounds value differs
  // from the fallback of 1 passed to get_int(), so after the restart it must come from storage.
  menu().ToggleSounds();
  menu().ToggleMusic();
  restart_engine();
  EXPECT_EQ(engine->prefs().get_int(keys::kMusicEnabled, 1), 1);
  EXPECT_EQ(engine->prefs().get_int(keys::kSoundsEnabled, 1), 0);
}

// The pause menu as the scene tool lays it out: a highlight on Resume when
// it opens, moved by the arrows and clicked by Enter while time stands still.
class PauseKeysTest : public RulesTest {
 protected:
  // Button centres lie 70 apart (60, -10, -80) and each is 60 tall, leaving gaps of 10; this
  // top-to-bottom order is what Up and Down follow. The label paths must match the button names
  // and the "Caption" child that button() creates.
  void SetUp() override {
    RulesTest::SetUp();
    world(player_at("[0, 0, 0]") + R"(,
      {"name": "Hud", "components": [{"type": "Canvas"},
         {"type": "PauseMenu", "fields": {"panel": "/Hud/Pause", "musicLabel": "/Hud/Pause/Music/Caption",
                                          "soundsLabel": "/Hud/Pause/Sounds/Caption"}}],
       "children": [{"name": "Pause", "active": false, "components": [
           {"type": "UiRect", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
           {"type": "FocusNavigator", "fields": {"firstSelected": "/Hud/Pause/Resume"}}],
         "children": [)" +
          button("Resume", 60, "Resume") + "," + button("Music", -10, "ToggleMusic") + "," +
          button("Sounds", -80, "ToggleSounds") + "]}]}");
    run(2);
  }
  // Doubled braces are literal JSON braces to fmt; the three single pairs take name, y and method
  // in that order. The method is bound by its text on "/Hud", so a renamed PauseMenu method would
  // not be caught by the compiler.
  static std::string button(std::string_view name, int y, std::string_view method) {
    return fmt::format(R"({{"name": "{}", "components": [
        {{"type": "UiRect", "fields": {{"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
                                       "anchoredPosition": [0, {}], "sizeDelta": [360, 60]}}}},
        {{"type": "Image", "fields": {{"raycastTarget": true}}}},
        {{"type": "Button", "fields": {{"onClick": [{{"target": "/Hud", "component": "PauseMenu",
                                                   "method": "{}"}}]}}}}],
      "children": [{{"name": "Caption", "components": [{{"type": "Label"}}]}}]}})",
                       name, y, method);
  }
  void tap(Key key) {
    press(key);
    frame();
    release(key);
    frame();
  }
  // Gives the name of the button's object, not its caption, and "(none)" when nothing has focus,
  // so that a failed check prints a readable value instead of dereferencing null.
  std::string highlighted() {
    const wf::ui::Button* button = part<wf::ui::FocusNavigator>("/Hud/Pause").focused();
    return button != nullptr ? button->object().name() : "(none)";
  }
  PauseMenu& menu() { return part<PauseMenu>("/Hud"); }
};

TEST_F(PauseKeysTest, TheOpenMenuHasAHighlightTheArrowsMoveAndEnterClicks) {
  tap(Key::Escape);
  // An assertion, because with the menu closed the highlight and key checks that follow would mean
  // nothing.
  ASSERT_TRUE(menu().paused());
  EXPECT_EQ(highlighted(), "Resume");
  tap(Key::Down);
  EXPECT_EQ(highlighted(), "Music");
  tap(Key::Enter);
  EXPECT_EQ(engine->prefs().get_int(keys::kMusicEnabled, 1), 0) << "Enter toggled the music";
  EXPECT_TRUE(menu().paused()) << "the menu stays open";
  tap(Key::Up);
  EXPECT_EQ(highlighted(), "Resume");
  tap(Key::Enter);
  EXPECT_FALSE(menu().paused());
}

}  // namespace
}  // namespace game::test
