// The clip player: wrap modes, cross-fades, speed and time, on a chest whose
// lid the clips swing open and shut.
#include "wf/animation/clip_player.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine_fixture.h"
#include "wf/core/math.h"

namespace wf::animation::test {
namespace {

// "open" lifts the lid by 1 over 1 s; "shut" holds it at 0; "slide" moves the
// chest itself along x.
constexpr const char* kClips = R"({"clips": [
  {"name": "open", "tracks": [{"target": "Lid", "keys": [
    {"time": 0, "position": [0, 0, 0], "rotation": [0, 0, 0]},
    {"time": 1, "position": [0, 1, 0], "rotation": [-90, 0, 0]}]}]},
  {"name": "shut", "wrap": "loop", "length": 1, "tracks": [{"target": "Lid", "keys": [
    {"time": 0, "position": [0, 0, 0], "rotation": [0, 0, 0]}]}]},
  {"name": "slide", "wrap": "loop", "tracks": [{"keys": [
    {"time": 0, "position": [0, 0, 0]}, {"time": 2, "position": [4, 0, 0]}]}]}]})";

// Plays the clips on a small chest and reads the result from the transforms of the chest and its
// lid, next to the times and weights the player reports. The player pointer belongs to the scene
// loaded in SetUp, so a test that loads another scene has to look its players up again.
class ClipPlayers : public wf::test::EngineFixture {
 protected:
  void SetUp() override {
    start_engine();
    data.write("assets/chest.json", kClips);
    load("scenes/chest.json", R"({"objects": [{"name": "Chest", "components": [
      {"type": "ClipPlayer", "fields": {"clips": "assets/chest.json"}}],
      "children": [{"name": "Lid"}]}]})");
    player = engine->find("/Chest")->get_component<ClipPlayer>();
  }
  float lid_height() { return engine->find("/Chest/Lid")->transform().local_position().y; }
  // Signed, in (-180, 180].
  float lid_pitch() {
    // Brings the angle to the nearest equivalent around zero, so 315 reads as -45 whichever form
    // the transform returns.
    return std::remainder(engine->find("/Chest/Lid")->transform().local_euler_degrees().x, 360.0f);
  }
  // The added half rounds to the nearest whole frame; a quotient just under 3, say, would
  // otherwise be cut down to 2.
  void run(float seconds, float dt = 0.05f) { frames(static_cast<int>(seconds / dt + 0.5f), dt); }

  ClipPlayer* player = nullptr;
};

TEST_F(ClipPlayers, OncePosesTheLastFrameThenStops) {
  player->play("open");
  run(0.5f);
  EXPECT_NEAR(lid_height(), 0.5f, 1e-4);
  EXPECT_NEAR(lid_pitch(), -45, 1e-2);
  // 1.5 s in all, past the clip's end at 1 s. The lid keeps the last pose even though the clip has
  // stopped and its time is back at 0.
  run(1.0f);
  EXPECT_NEAR(lid_height(), 1.0f, 1e-4);
  EXPECT_FALSE(player->is_playing("open"));
  EXPECT_FLOAT_EQ(player->time("open"), 0) << "a clip that stops rewinds";
}

TEST_F(ClipPlayers, HoldKeepsPlayingOnTheLastFrame) {
  player->set_wrap_mode("open", WrapMode::hold);
  player->play("open");
  run(2.0f);
  EXPECT_TRUE(player->is_playing("open"));
  EXPECT_FLOAT_EQ(player->time("open"), 1.0f);
  // Pushes the lid away by hand; it can only come back to 1 if the held clip still writes its
  // pose.
  engine->find("/Chest/Lid")->transform().set_local_position({0, 5, 0});
  run(0.1f);
  EXPECT_NEAR(lid_height(), 1.0f, 1e-4) << "the held frame is posed every frame";
}

TEST_F(ClipPlayers, LoopWrapsTheTime) {
  player->play("slide");
  // The loop is as long as its last key, 2 s, so 2.5 s wraps to 0.5 and x is 4 * 0.5 / 2 = 1.
  run(2.5f);
  EXPECT_NEAR(player->time("slide"), 0.5f, 1e-3);
  EXPECT_NEAR(engine->find("/Chest")->transform().local_position().x, 1.0f, 1e-3);
}

TEST_F(ClipPlayers, CrossFadeBlendsOverTheDefaultFadeTime) {
  // Without hold, the clip would stop at its end and leave nothing to fade from.
  player->set_wrap_mode("open", WrapMode::hold);
  player->play("open");
  run(1.0f);
  player->cross_fade("shut");
  // Half of the default fade of 0.3 s: the weights are 0.5 each, and the lid is at 0.5 * 1 + 0.5 *
  // 0 = 0.5.
  run(0.15f);
  EXPECT_NEAR(player->weight("open"), 0.5f, 1e-3);
  EXPECT_NEAR(player->weight("shut"), 0.5f, 1e-3);
  EXPECT_NEAR(lid_height(), 0.5f, 1e-3) << "halfway between held open and shut";
  run(0.15f);
  EXPECT_FALSE(player->is_playing("open"));
  EXPECT_FLOAT_EQ(player->weight("shut"), 1.0f);
  EXPECT_NEAR(lid_height(), 0.0f, 1e-4);
}

TEST_F(ClipPlayers, AskingForTheSameFadeEveryFrameDoesNotSlowIt) {
  player->play("slide");
  // Six frames of 0.05 s make exactly the 0.3 s of one fade. If each call began the fade anew,
  // "shut" would not have reached full weight by the end.
  for (int i = 0; i < 6; ++i) {
    player->cross_fade("shut");
    frames(1, 0.05f);
  }
  EXPECT_FLOAT_EQ(player->weight("shut"), 1.0f);
  EXPECT_FALSE(player->is_playing("slide"));
  EXPECT_NEAR(player->time("shut"), 0.3f, 1e-4) << "a playing clip is not restarted";
}

TEST_F(ClipPlayers, PlayStopsTheOthersAndKeepsItsOwnTime) {
  player->play("slide");
  run(0.5f);
  // Playing a clip that already plays does not rewind it, so the time stays at 0.5.
  player->play("slide");
  EXPECT_NEAR(player->time("slide"), 0.5f, 1e-4);
  // Unlike cross_fade(), this takes effect at once: the other clip stops and the weight is full
  // before any frame has run.
  player->play("shut");
  EXPECT_FALSE(player->is_playing("slide"));
  EXPECT_FLOAT_EQ(player->weight("shut"), 1.0f);
}

TEST_F(ClipPlayers, SpeedAndTimeCanBeSet) {
  player->play("slide");
  player->set_speed("slide", 2);
  player->set_time("slide", 0.5f);
  // 0.25 s at double speed adds 0.5 to the 0.5 set above, which gives time 1 and x = 4 * 1 / 2 =
  // 2.
  run(0.25f);
  EXPECT_NEAR(player->time("slide"), 1.0f, 1e-4);
  EXPECT_NEAR(engine->find("/Chest")->transform().local_position().x, 2.0f, 1e-3);
}

TEST_F(ClipPlayers, ADisabledPlayerPosesNothing) {
  player->play("open");
  // Disabling freezes the clip without cancelling it: its time stays at 0, and it plays on from
  // there once enabled again.
  player->set_enabled(false);
  run(0.5f);
  EXPECT_FLOAT_EQ(lid_height(), 0);
  EXPECT_FLOAT_EQ(player->time("open"), 0);
  player->set_enabled(true);
  run(0.5f);
  EXPECT_NEAR(lid_height(), 0.5f, 1e-4);
}

TEST_F(ClipPlayers, TheStartClipPlaysUnlessAClipWasAskedForFirst) {
  // The two chests are set up alike; they differ only in the cross_fade() that "Asked" gets before
  // the first frame.
  load("scenes/started.json", R"({"objects": [
    {"name": "Plain", "components": [{"type": "ClipPlayer", "fields": {"clips": "assets/chest.json", "startClip": "open"}}],
     "children": [{"name": "Lid"}]},
    {"name": "Asked", "components": [{"type": "ClipPlayer", "fields": {"clips": "assets/chest.json", "startClip": "open"}}],
     "children": [{"name": "Lid"}]}]})");
  // As a crowd's component that starts before its figures' players would.
  engine->find("/Asked")->get_component<ClipPlayer>()->cross_fade("slide");
  // The start clip is chosen in this first frame, and it gives way to a clip that was already
  // asked for.
  frames(1);
  const struct {
    const char* path;
    const char* playing;
    const char* not_playing;
  } cases[] = {{"/Plain", "open", "slide"}, {"/Asked", "slide", "open"}};
  for (const auto& c : cases) {
    auto* clips = engine->find(c.path)->get_component<ClipPlayer>();
    EXPECT_TRUE(clips->is_playing(c.playing)) << c.path;
    EXPECT_FALSE(clips->is_playing(c.not_playing)) << c.path;
  }
}

TEST_F(ClipPlayers, UnknownClipsAreLoggedOnce) {
  player->cross_fade("walk");
  player->cross_fade("walk");
  EXPECT_EQ(log.count("\"/Chest\": ClipPlayer has no clip \"walk\""), 1);
  // With no name given this asks about all the clips, so an unknown name has started nothing.
  EXPECT_FALSE(player->is_playing());
}

}  // namespace
}  // namespace wf::animation::test
