// Mounting, riding and dismounting: the rider's checks, the two timed
// sequences, and the horse's own movement.
#include <gmock/gmock.h>

#include "exploration/horse_control.h"
#include "exploration/locomotion_player.h"
#include "wf/physics/collider.h"
#include "world_fixture.h"

namespace game::test {
namespace {

using wf::Key;

// One frame at 60 frames per second. Run counts in this file lean on it: `run(60)` is one second,
// so a distance covered in that run reads directly as units per second.
constexpr float kDt = 1.0f / 60.0f;

// A horse 2 units ahead of the player, with its mount point, backbone and
// saddle; `name` is the horse object's name.
std::string horse_ahead(const char* name = "horse") {
  // Doubled braces are literal JSON braces, and `{0}` reuses the one name, so the backbone and
  // saddle paths still resolve when the horse is renamed. The horse stands at z = 2.5 with a
  // capsule radius of 0.6, which puts its near side at 1.9. The mount point's yaw of 90 and the
  // saddle's yaw of 30 differ, so a test can tell whose rotation the rider has taken.
  return fmt::format(R"(,
    {{"name": "{0}", "position": [0, 0, 2.5],
      "components": [{{"type": "CharacterController", "fields": {{"radius": 0.6, "height": 1.8,
                                                             "center": [0, 0.9, 0]}}}},
                     {{"type": "HorseControl", "fields": {{"backBone": "/{0}/Backbone",
                                                          "horseSaddle": "/{0}/Backbone/Saddle"}}}}],
      "children": [{{"name": "horseMountPoint", "position": [-1.3, 0, 0], "rotation": [0, 90, 0]}},
                   {{"name": "Backbone", "position": [0, 1.6, 0],
                     "children": [{{"name": "Saddle", "rotation": [0, 30, 0]}}]}}]}})",
                     name);
}

// Tests reach a controllable horse in two ways: `mount()` goes through the rider's key handling
// and the timed sequence, while tests of the horse's movement alone set `canControll` themselves
// and need no rider.
class HorseTest : public WorldFixture {
 protected:
  // Found by tag: while seated the rider's path runs through the horse.
  wf::Object& rider_object() { return *engine->find_with_tag("Player"); }
  LocomotionPlayer& rider() { return *rider_object().get_component<LocomotionPlayer>(); }
  HorseControl& horse() { return part<HorseControl>("/horse"); }
  wf::Transform& rider_pose() { return rider_object().transform(); }
  // Holds E for `frames` frames in front of the horse (after the press frame).
  void mount(int frames = 1) {
    // The press frame starts no mount, hence one extra frame: `mount(1)` holds E for two frames
    // and starts one sequence, `mount(5)` holds it for six and starts five. The last frame runs
    // with the key already up.
    press(Key::E);
    run(frames + 1);  // the press frame itself ends early outside a door
    release(Key::E);
    frame();
  }
};

// Only the name differs from the horse of the other tests; place, capsule and child objects are
// the same. The horse must not even be recorded as `currentHorse`, which otherwise happens before
// any key is pressed.
TEST_F(HorseTest, TheRayNamesOnlyAnObjectCalledExactlyHorse) {
  world(player_at("[0, 0, 0]") + horse_ahead("horse (1)"));
  run(3);
  mount();
  EXPECT_FALSE(rider().ridingHorse);
  EXPECT_FALSE(rider().currentHorse);
}

TEST_F(HorseTest, MountingSnapsToTheMountPointThenSeatsTheRiderAfterOnePointSixSeconds) {
  world(player_at("[0, 0, 0]") + horse_ahead());
  run(3);
  frame();
  EXPECT_EQ(rider().currentHorse.get(), &at("/horse")) << "recorded without any key held";
  mount();
  EXPECT_TRUE(rider().ridingHorse);
  EXPECT_TRUE(rider().on_horse());
  EXPECT_FALSE(rider().canRotate);
  EXPECT_FALSE(rider_object().get_component<wf::physics::CharacterController>()->enabled());
  // The snap is immediate, while the seat comes only with the end of the sequence. Both positions
  // are read in world space, so the check holds wherever the horse stands.
  EXPECT_NEAR(
      glm::distance(rider_pose().position(), at("/horse/horseMountPoint").transform().position()),
      0, 1e-3);
  EXPECT_FALSE(horse().canControll) << "the horse waits for the sequence";

  // The sequence takes 1.6 s; the extra 0.1 s is six frames of margin.
  run_seconds(1.7f);
  EXPECT_TRUE(horse().canControll);
  EXPECT_EQ(rider_pose().parent(), &at("/horse/Backbone").transform());
  // The seat is 0.1 above the backbone, which itself sits 1.6 above the horse's origin, so the
  // rider ends up about 1.7 above that origin.
  EXPECT_NEAR(glm::distance(rider_pose().position(),
                            at("/horse/Backbone").transform().position() + wf::vec3(0, 0.1f, 0)),
              0, 1e-3);
  // The horse has not turned, so the saddle's own 30 degrees is also its world yaw. A rider still
  // carrying the mount point's rotation would show 90.
  const float yaw = rider_pose().euler_degrees().y;
  EXPECT_NEAR(yaw, 30, 0.1) << "seated with the saddle's rotation";
}

TEST_F(HorseTest, HoldingEForFiveFramesStartsFiveMountSequences) {
  world(player_at("[0, 0, 0]") + horse_ahead());
  run(3);
  // Counted before the key goes down, so that routines already running do not enter the
  // difference.
  const std::size_t before = engine->routine_count();
  mount(5);
  EXPECT_EQ(engine->routine_count() - before, 5u);
  run_seconds(1.7f);
  EXPECT_EQ(engine->routine_count(), before) << "each completes 1.6 s after its start";
  EXPECT_TRUE(horse().canControll);
}

// F goes down about 0.5 s into the mount and is up again at about 0.8 s, both before the seat at
// 1.6 s. The further second carries the test past that moment.
TEST_F(HorseTest, FBeforeTheRiderIsSeatedIsIgnoredAndTheCapsuleNeverWakesInsideTheHorse) {
  world(player_at("[0, 0, 0]") + horse_ahead());
  run(3);
  const auto& capsule = *rider_object().get_component<wf::physics::CharacterController>();
  mount();
  run_seconds(0.5f);
  press(Key::F);
  run_seconds(0.3f);
  EXPECT_TRUE(rider().ridingHorse) << "F during the mount does nothing";
  EXPECT_TRUE(rider().on_horse());
  release(Key::F);
  run_seconds(1.0f);
  ASSERT_TRUE(rider().seated());
  EXPECT_TRUE(horse().canControll);
  EXPECT_EQ(rider_pose().parent(), &at("/horse/Backbone").transform());
  // 200 frames are about 3.3 s. A dismount wrongly begun by the early F would end near 2.1 s,
  // inside this window, and turn the capsule on under a seated rider.
  for (int i = 0; i < 200; ++i) {
    frame();
    ASSERT_FALSE(capsule.enabled()) << "frame " << i << ": never turned on while seated";
  }

  // F once seated dismounts, and E held in front of the horse during the
  // dismount starts no new mount.
  press(Key::F);
  frame();
  release(Key::F);
  EXPECT_FALSE(rider().ridingHorse);
  // E stays down for the whole dismount, not just tapped, because a press frame alone never starts
  // a mount and would prove nothing.
  press(Key::E);
  run_seconds(1.7f);
  release(Key::E);
  EXPECT_TRUE(capsule.enabled()) << "the dismount ends 1.6 s after F";
  EXPECT_FALSE(rider().ridingHorse);
  EXPECT_FALSE(horse().canControll);
  EXPECT_TRUE(rider().canRotate);
}

TEST_F(HorseTest, HoldingFWhileRidingStartsExactlyOneDismount) {
  world(player_at("[0, 0, 0]") + horse_ahead());
  run(3);
  mount();
  run_seconds(2);
  ASSERT_TRUE(horse().canControll);
  const std::size_t before = engine->routine_count();
  // F is held for 30 frames, half a second, which is shorter than the 1.6 s dismount: the routine
  // is still alive when counted, and a second one would show. Control and parent are given up at
  // the start of the dismount, not at its end.
  press(Key::F);
  run(30);
  EXPECT_EQ(engine->routine_count() - before, 1u);
  EXPECT_FALSE(horse().canControll);
  EXPECT_EQ(rider_pose().parent(), nullptr);
}

TEST_F(HorseTest, DyingOnTheHorseDismountsAndTheRespawnedPlayerWalksWhileTheHorseStands) {
  copy_data("assets/animation/player.json");
  world(player_at("[0, 0, 0]", "",
                  R"(, {"type": "AnimationStateMachine",
                        "fields": {"controller": "assets/animation/player.json"}},
                      {"type": "PlayerDeath", "fields": {"respawnDelay": 0.5}})") +
        horse_ahead());
  run(3);
  mount();
  run_seconds(2);
  ASSERT_TRUE(rider().seated());
  // Health is set directly, without a hit; the death, the 0.5 s respawn delay and the standing up
  // must all fit into the two seconds that follow.
  rider().health = 0;
  run_seconds(2);
  EXPECT_TRUE(rider().alive) << "respawned";
  EXPECT_FALSE(rider().ridingHorse);
  EXPECT_FALSE(rider().on_horse());
  EXPECT_EQ(rider_pose().parent(), nullptr);
  EXPECT_FALSE(horse().canControll);
  EXPECT_TRUE(rider_object().get_component<wf::physics::CharacterController>()->enabled());
  const wf::vec3 horse_at = at("/horse").transform().position();
  const wf::vec3 start = rider_pose().position();
  // The same axis drives the walking player and a controlled horse, so one input checks both: the
  // player must move and the horse must not.
  axis("Vertical", 1);
  run_seconds(1.5f);
  EXPECT_GT(glm::distance(rider_pose().position(), start), 1) << "the player walks";
  EXPECT_NEAR(glm::distance(at("/horse").transform().position(), horse_at), 0, 1e-3)
      << "and the keys no longer drive the horse";
}

TEST_F(HorseTest, TheHorseStopsAtTheWatersEdge) {
  // The floor ends at z = 4; beyond it lies a pool whose bed is below the
  // surface at y = 0.
  world(R"(, {"name": "horse", "position": [0, 0, 0],
              "components": [{"type": "CharacterController", "fields": {"radius": 0.6, "height": 1.8,
                                                                     "center": [0, 0.9, 0]}},
                             {"type": "HorseControl"}]},
           {"name": "Bed", "position": [0, -3, 30],
            "components": [{"type": "BoxCollider", "fields": {"size": [40, 1, 50]}}]},
           {"name": "Pool", "tag": "underWater", "position": [0, -1.5, 30],
            "components": [{"type": "BoxCollider", "fields": {"trigger": true, "size": [40, 3, 50]}},
                           {"type": "Water", "fields": {"surface": 0}}]})");
  // The shared floor reaches to z = 100; cut it to the near shore.
  auto& floor = part<wf::physics::BoxCollider>("/Floor");
  floor.set_size({200, 1, 10});
  run(2);
  horse().canControll = true;
  axis("Vertical", 1);
  // At the forward speed of 3, six seconds would carry the horse about 18 units, far past the
  // shore. Coming to rest before z = 5 is therefore the water's doing, not a lack of time.
  run_seconds(6);
  const wf::vec3 at_rest = at("/horse").transform().position();
  EXPECT_GT(at_rest.z, 2.5f) << "it walked to the edge";
  EXPECT_LT(at_rest.z, 5.0f) << "and did not walk in";
  EXPECT_GT(at_rest.y, -0.1f) << "it stands on the shore";
}

struct RideCase {
  const char* name;
  // Axis input from -1 to 1. Only its sign counts: 0.5 must give the same speed as 1.
  float vertical;
  bool shift;
  // Signed along z. Backward is half the forward speed: 3 becomes -1.5, and 8 with shift becomes
  // -4.
  float speed;  // units per second once under way
  friend void PrintTo(const RideCase& c, std::ostream* os) { *os << c.name; }
};

// `HorseTest` is already a gtest fixture, so only the parameter interface is added;
// `TestWithParam` would bring in a second `Test` base.
class HorseSpeed : public HorseTest, public ::testing::WithParamInterface<RideCase> {};

TEST_P(HorseSpeed, OnlyTheSignOfTheInputAndShiftSetTheSpeed) {
  const RideCase& c = GetParam();
  // A horse alone, high above the floor, so that only its own push moves it.
  world(R"(, {"name": "horse", "position": [0, 50, 0],
              "components": [{"type": "CharacterController"}, {"type": "HorseControl"}]})");
  run(2);
  horse().canControll = true;
  axis("Vertical", c.vertical);
  if (c.shift) press(Key::LeftShift);
  frame();
  const float z0 = at("/horse").transform().position().z;
  // The horse starts at z = 0, so `z0` is the first step itself: 2/60 forward or -1/60 backward,
  // with or without shift. Measuring from `z0` afterwards keeps this slower step out of the
  // one-second distance.
  EXPECT_NEAR(z0, (c.vertical > 0 ? 2.0f : -1.0f) * kDt, 1e-4) << "the first frame moves at 2";
  run(60);
  const float z1 = at("/horse").transform().position().z;
  EXPECT_NEAR((z1 - z0), c.speed, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Cases, HorseSpeed,
                         ::testing::Values(RideCase{"forward", 1, false, 3},
                                           RideCase{"half_forward", 0.5f, false, 3},
                                           RideCase{"forward_running", 1, true, 8},
                                           RideCase{"backward", -1, false, -1.5f},
                                           RideCase{"half_backward_running", -0.5f, true, -4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HorseTest, AHorseWithoutControlIgnoresInputAndKeepsFalling) {
  copy_data("assets/animation/horse.json");
  world(R"(, {"name": "horse", "position": [0, 50, 0],
              "components": [{"type": "CharacterController"}, {"type": "HorseControl"},
                             {"type": "AnimationStateMachine",
                              "fields": {"controller": "assets/animation/horse.json"}}]})");
  run(2);
  axis("Vertical", 1);
  axis("Horizontal", 1);
  run(30);
  const wf::vec3 at_rest = at("/horse").transform().position();
  EXPECT_FLOAT_EQ(at_rest.z, 0);
  EXPECT_LT(at_rest.y, 50) << "falling under gravity";
  // With a pull of 9.8, half a second gives about -4.9, while a single frame gives only about
  // -0.16. Passing -4 thus needs the velocity to add up over the frames.
  EXPECT_LT(horse().fall_velocity(), -4) << "the push grows, never reset";
  auto& animator = part<wf::animation::AnimationStateMachine>("/horse");
  // Both axes are held at 1, so zeros here show that the input does not reach the animator either.
  EXPECT_FLOAT_EQ(animator.get_float("Speed"), 0);
  EXPECT_FLOAT_EQ(animator.get_float("Strafe"), 0);
}

TEST_F(HorseTest, RunningStaysOnAfterADismountMadeWithShift) {
  copy_data("assets/animation/horse.json");
  world(R"(, {"name": "horse", "position": [0, 0, 0],
              "components": [{"type": "CharacterController"}, {"type": "HorseControl"},
                             {"type": "AnimationStateMachine",
                              "fields": {"controller": "assets/animation/horse.json"}}]})");
  run(2);
  horse().canControll = true;
  press(Key::LeftShift);
  run(3);
  // Control goes before shift is released, and this order is the point: the horse no longer
  // follows the key, so both its flag and the animator's keep their last value.
  horse().canControll = false;
  release(Key::LeftShift);
  run(3);
  EXPECT_TRUE(horse().running());
  EXPECT_TRUE(part<wf::animation::AnimationStateMachine>("/horse").get_bool("Running"));
}

TEST_F(HorseTest, TheHorseTurnsRightWithPositiveSidewaysInput) {
  world(R"(, {"name": "horse", "position": [0, 0, 0],
              "components": [{"type": "CharacterController"}, {"type": "HorseControl"}]})");
  run(2);
  horse().canControll = true;
  axis("Horizontal", 1);
  run(60);
  // One second of full input. Each frame turns the horse by one degree, so the tolerance of 0.5
  // would catch a single frame too many or too few.
  EXPECT_NEAR(at("/horse").transform().euler_degrees().y, 60, 0.5) << "60 degrees per second";
}

}  // namespace
}  // namespace game::test
