// The player's per-frame steps: input, doors, the vault ray, swimming,
// footsteps, the dog's call and the animation parameters.
#include "exploration/locomotion_player.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <set>

#include "exploration/dog_call.h"
#include "exploration/door_control.h"
#include "wf/audio/audio_system.h"
#include "wf/render/camera.h"
#include "wf/render/render_settings.h"
#include "world_fixture.h"

namespace game::test {
namespace {

using wf::Key;

// Counts the calls the player makes to the dog.
class CallCounter : public wf::Component, public DogCallReceiver {
 public:
  WF_COMPONENT_TYPE(CallCounter)
  int calls = 0;
  // The player reaches this through the DogCallReceiver interface, so the test sees the call
  // itself without needing a real dog's behaviour.
  void answer_player_call() override { ++calls; }
};
// There are no fields to describe, but the type still has to be registered, because the scenes
// below create it by its name in JSON.
inline void CallCounter::describe(wf::TypeBuilder<CallCounter>&) {}
WF_REGISTER_COMPONENT(CallCounter);

// Counts physics steps, and those in which the player on its object had the
// vault armed.
class StepProbe : public wf::Component {
 public:
  WF_COMPONENT_TYPE(StepProbe)
  int steps = 0;
  // Read together with `steps`: it grows only on steps where the player was armed, so a press that
  // no step saw leaves it at 0, and one that outlived its step pushes it past 1.
  int armed = 0;
  void on_physics_step() override {
    ++steps;
    // The player is looked up on the probe's own object, so the probe must be added to the player;
    // elsewhere it finds none and counts steps alone.
    if (const auto* p = get_component<LocomotionPlayer>(); p != nullptr && p->vaulting()) ++armed;
  }
};
inline void StepProbe::describe(wf::TypeBuilder<StepProbe>&) {}
WF_REGISTER_COMPONENT(StepProbe);

class LocomotionTest : public WorldFixture {
 protected:
  LocomotionPlayer& player() { return part<LocomotionPlayer>("/Player"); }
  wf::vec3 where() { return at("/Player").transform().position(); }
};

// A box `ahead` units in front of the player's chest, tagged `tag`.
std::string obstacle(float ahead, const char* tag, const char* name = "Obstacle") {
  // The box is 0.2 deep, so its centre is moved back by half of that to put the near face exactly
  // at `ahead`: for 0.9 the centre is at 1.0 and the box runs from 0.9 to 1.1. Doubled braces are
  // fmt's escape for the literal ones of the JSON.
  return fmt::format(R"(,
    {{"name": "{}", "tag": "{}", "position": [0, 1, {}],
      "components": [{{"type": "BoxCollider", "fields": {{"size": [4, 2, 0.2]}}}}]}})",
                     name, tag, ahead + 0.1f);
}

struct VaultCase {
  const char* name;
  float ahead;
  const char* tag;
  bool vaults;
  friend void PrintTo(const VaultCase& c, std::ostream* os) { *os << c.name; }
};

class VaultRay : public LocomotionTest, public ::testing::WithParamInterface<VaultCase> {};

TEST_P(VaultRay, JumpArmsTheVaultOnlyAtATaggedWallWithinOneUnitUntilAStepHasSeenIt) {
  const VaultCase& c = GetParam();
  // At 120 frames a second most frames run no physics step.
  constexpr float dt = 1.0f / 120.0f;
  world(player_at("[0, 0, 0]", "", R"(, {"type": "StepProbe"})") + obstacle(c.ahead, c.tag));
  run(3, dt);
  const auto& probe = part<StepProbe>("/Player");
  // Taken before the press, so that any later rise in the probe's count marks the first step that
  // could have seen it.
  const int steps = probe.steps;
  press(Key::Space);
  frame(dt);
  EXPECT_EQ(player().vaulting(), c.vaults);
  // The release is only queued here and reaches the input with the next frame. From then on the
  // vault has to stay armed without the key being held.
  release(Key::Space);
  // If the frame of the press already ran a step, this loop is skipped; otherwise it advances one
  // short frame at a time and ends after the frame that contained the step.
  while (probe.steps == steps) {
    EXPECT_EQ(player().vaulting(), c.vaults) << "kept until a physics step has acted on it";
    frame(dt);
  }
  // The count covers the whole test, so 1 means exactly one step saw the vault armed, with none
  // before the press and none twice.
  EXPECT_EQ(probe.armed, c.vaults ? 1 : 0) << "the step saw the press";
  frame(dt);
  EXPECT_FALSE(player().vaulting()) << "then the pulse clears while the ray still finds the wall";
}

// 0.9 and 1.1 bracket the limit of one unit with the right tag, and the third case keeps the good
// distance but drops the tag, so each condition is tested apart from the other.
INSTANTIATE_TEST_SUITE_P(Cases, VaultRay,
                         ::testing::Values(VaultCase{"wall_at_0_9", 0.9f, "wall", true},
                                           VaultCase{"wall_at_1_1", 1.1f, "wall", false},
                                           VaultCase{"untagged_at_0_9", 0.9f, "Untagged", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The player turns, level, toward where the main camera looks, and finds a
// main camera that takes the place of one that was destroyed.
TEST_F(LocomotionTest, TurnsTowardTheMainCamerasViewAndFindsAReplacedCamera) {
  world(player_at("[0, 0, 0]"));
  // A lambda, so that each check reads the player's current forward direction and not one saved
  // before the turn.
  const auto heading = [&] { return at("/Player").transform().forward(); };
  // A yaw of 90 degrees turns the view from +z to +x, while the pitch of 20 tips it downward. The
  // pitch must not reach the player, which the check on y covers.
  at("/Camera").transform().set_rotation(wf::euler_degrees({20, 90, 0}));
  run_seconds(2);
  EXPECT_NEAR(heading().x, 1, 0.01f) << "toward the camera's view, about +x";
  EXPECT_NEAR(heading().y, 0, 1e-4f) << "and level, though the camera looks down";

  engine->destroy_now(at("/Camera"));
  run(5);
  EXPECT_NEAR(heading().x, 1, 0.01f) << "no camera: the player keeps its heading";

  wf::Object& late = engine->create_object("Late");
  // The replacement has the same tag and component as the camera from player_at but another name,
  // so a search by name would miss it.
  late.set_tag("MainCamera");
  late.add_component<wf::render::Camera>();
  late.transform().set_rotation(wf::euler_degrees({0, 180, 0}));
  run_seconds(2);
  EXPECT_NEAR(heading().z, -1, 0.01f) << "toward the new camera's view, about -z";
}

TEST_F(LocomotionTest, PressingEOutsideADoorwaySkipsTheRestOfThatFrame) {
  // Swimming forward at a wall: the vault and the swim both belong to the
  // steps that an E press outside a door skips.
  world(player_at("[0, 3, 0]", R"(, "gravity": 0)") + obstacle(0.9f, "wall") + R"(,
    {"name": "Water", "tag": "underWater", "position": [0, 5, 0],
     "components": [{"type": "BoxCollider", "fields": {"trigger": true, "size": [40, 10, 40]}}]})");
  run(3);
  ASSERT_TRUE(player().swimming);
  // Backward is away from the wall, so the box cannot block the movement that the test measures.
  axis("Vertical", -1);
  frame();
  // Saved right before the frame of the press, so the comparison below isolates that single frame.
  const float before = where().z;
  ASSERT_LT(before, 0) << "swimming backward moves the player";
  press(Key::E);
  press(Key::Space);
  frame();
  EXPECT_FALSE(player().vaulting());
  EXPECT_FLOAT_EQ(where().z, before) << "no swimming movement on the frame E went down";
  // E is still held here, as no release was queued. Only the frame in which it goes down is cut
  // short, not the whole hold.
  frame();
  EXPECT_LT(where().z, before) << "the next frame runs every step again";
}

TEST_F(LocomotionTest, EInADoorwayPassesOnceAndSetsTheLightIntensities) {
  // The trigger reaches 6 units from the origin along x and z, so the target at (3, 0, 2) lies
  // inside it. That is how the player can pass the door and still be at it, with `currentDoor`
  // cleared but `atDoor` true.
  world(player_at("[0, 0, 0]") + R"(,
    {"name": "Look", "components": [{"type": "RenderSettings"}]},
    {"name": "Target", "position": [3, 0, 2], "rotation": [0, 90, 0]},
    {"name": "Door", "tag": "doorway", "position": [0, 1, 0],
     "components": [{"type": "BoxCollider", "fields": {"trigger": true, "size": [12, 3, 12]}},
                    {"type": "DoorControl", "fields": {"teleportTo": "/Target", "AmbIntens": 0.3,
                                                       "ReflIntens": 0.2}}]})");
  run(3);
  ASSERT_TRUE(player().atDoor);
  press(Key::E);
  frame();
  EXPECT_NEAR(glm::distance(where(), wf::vec3(3, 0, 2)), 0, 1e-4);
  auto& look = part<wf::render::RenderSettings>("/Look");
  EXPECT_FLOAT_EQ(look.ambientIntensity, 0.3f);
  EXPECT_FLOAT_EQ(look.reflectionIntensity, 0.2f);
  EXPECT_FALSE(player().currentDoor);
  EXPECT_TRUE(player().atDoor) << "still inside the trigger";

  // A second press inside the same trigger finds no door to pass.
  look.ambientIntensity = 1;
  // This spot is also within the trigger, so the player never leaves it between the two presses. A
  // second pass would show as a jump to the target and as an ambient intensity of 0.3 instead of
  // 1.
  at("/Player").transform().set_position({-2, 0, -2});
  // The key must be up for one frame, or the next key event would not count as a new press.
  release(Key::E);
  frame();
  press(Key::E);
  frame();
  EXPECT_NEAR(glm::distance(where(), wf::vec3(-2, 0, -2)), 0, 1e-4);
  EXPECT_FLOAT_EQ(look.ambientIntensity, 1);
}

// A player in deep water whose surface is at 8 (the trigger reaches from
// the floor to y = 12).
std::string swimmer(std::string_view position, std::string_view fields,
                    std::string_view extra_components = "") {
  return player_at(position, fields, extra_components) + R"(,
    {"name": "Water", "tag": "underWater", "position": [0, 6, 0],
     "components": [{"type": "BoxCollider", "fields": {"trigger": true, "size": [60, 12, 60]}},
                    {"type": "Water", "fields": {"surface": 8}}]})";
}

class SwimRate : public LocomotionTest, public ::testing::WithParamInterface<int> {};

// Held jump gives a net rise of 2 - 4/3 = 2/3 a second, so 5.8 s lifts the player from 4 to about
// 7.87, still below the surface. Another second would reach about 8.53 if nothing held the player
// at 8.
TEST_P(SwimRate, HoldingJumpSurfacesAtTheWatersSurfaceAndReleasingSinks) {
  const float dt = 1.0f / static_cast<float>(GetParam());
  world(swimmer("[0, 4, 0]", R"(, "gravity": 4)"));
  run(3, dt);
  ASSERT_TRUE(player().swimming);
  press(Key::Space);
  // Rising at 2 and sinking at 4/3 a second: 6 s from 4 to 8 at any rate.
  run_seconds(5.8f, dt);
  EXPECT_LT(where().y, 8.0f);
  float highest = 0;
  for (float t = 0; t < 1.0f; t += dt) {
    frame(dt);
    // The peak is taken after each frame, because a player that bobbed above the surface and fell
    // back could still end the loop at exactly 8.
    highest = std::max(highest, where().y);
  }
  EXPECT_FLOAT_EQ(where().y, 8.0f) << "held at the surface";
  EXPECT_LE(highest, 8.0f);
  release(Key::Space);
  run_seconds(1, dt);
  EXPECT_NEAR(where().y, 8.0f - 4.0f / 3, 0.02f) << "sinks at gravity / 3 a second";
}

INSTANTIATE_TEST_SUITE_P(Fps, SwimRate, ::testing::Values(30, 60, 120));

// However the player leaves the water, the scene gets back the fog it had
// before the player went in (the camera fogs the view while it swims).
struct LeaveCase {
  const char* name;
  // A plain function pointer is enough, since the lambdas in the cases capture nothing and convert
  // to it.
  void (*leave)(wf::Object& player);
  friend void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }
};

class LeavingTheWater : public LocomotionTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeavingTheWater, GivesBackTheDryFog) {
  world(swimmer("[0, 4, 0]", R"(, "gravity": 0)") + R"(,
    {"name": "Look", "components": [{"type": "RenderSettings",
      "fields": {"fog": true, "fogStartDistance": 40, "fogEndDistance": 180,
                 "fogColor": [0.6, 0.7, 0.8, 1]}}]})");
  run(3);
  ASSERT_TRUE(player().swimming);
  auto& look = part<wf::render::RenderSettings>("/Look");
  // The test writes the murky values itself, in place of the camera. It does so after the player
  // is swimming, so the dry values must have been kept from before this point to come back.
  look.fogStartDistance = 5;
  look.fogEndDistance = 15;
  look.fogColor = {0.1f, 0.3f, 0.4f, 1};
  GetParam().leave(at("/Player"));
  run(2);
  EXPECT_FALSE(player().swimming);
  EXPECT_FLOAT_EQ(look.fogStartDistance, 40);
  EXPECT_FLOAT_EQ(look.fogEndDistance, 180);
  EXPECT_FLOAT_EQ(look.fogColor.b, 0.8f);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, LeavingTheWater,
    ::testing::Values(LeaveCase{"walking_out_deep",
                                [](wf::Object& p) {
                                  // The water reaches 30 units from the origin, so z = 45 is
                                  // outside it but still over the floor. The height stays at 4,
                                  // which shows that leaving sideways at depth counts too.
                                  p.transform().set_position({0, 4, 45});
                                }},
                      LeaveCase{"capsule_off_as_on_a_horse",
                                [](wf::Object& p) {
                                  // Here the player does not move: its position is still within
                                  // the water, and losing the collider alone has to end the swim.
                                  p.get_component<LocomotionPlayer>()->TurnOffCollider();
                                }}),
    [](const auto& info) { return std::string(info.param.name); });

struct SwimCase {
  const char* name;
  float vertical;
  float horizontal;
  // A displacement from the start, not a position, so the frames spent settling do not count.
  wf::vec3 after_one_second;
  friend void PrintTo(const SwimCase& c, std::ostream* os) { *os << c.name; }
};

class Swimming : public LocomotionTest, public ::testing::WithParamInterface<SwimCase> {};

TEST_P(Swimming, MovesForwardAndBackOnlyAndNeverSideways) {
  const SwimCase& c = GetParam();
  world(swimmer("[0, 4, 0]", R"(, "gravity": 0)"));
  run(3);
  const wf::vec3 start = where();
  axis("Vertical", c.vertical);
  axis("Horizontal", c.horizontal);
  // Sixty frames at the default step make one second, so a speed of 2 a second should show as 2
  // units along z.
  run(60);
  EXPECT_NEAR(glm::distance(where() - start, c.after_one_second), 0, 0.05);
  EXPECT_FLOAT_EQ(player()._strafe, c.horizontal) << "sideways input still reaches the strafe";
}

// The backward case also holds a sideways input of -1, so it would end off the z axis if strafing
// moved a swimmer while another direction is held.
INSTANTIATE_TEST_SUITE_P(Cases, Swimming,
                         ::testing::Values(SwimCase{"no_input_no_gravity_stays", 0, 0, {0, 0, 0}},
                                           SwimCase{"sideways_does_not_move", 0, 1, {0, 0, 0}},
                                           SwimCase{"forward_at_two_per_second", 1, 0, {0, 0, 2}},
                                           SwimCase{
                                               "backward_at_two_per_second", -1, -1, {0, 0, -2}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct FootstepCase {
  const char* name;
  std::vector<std::string> clips;
  // `riding` is expected to silence the step altogether, whereas `water` only picks which of the
  // two lists is played from.
  bool riding;
  bool water;
  friend void PrintTo(const FootstepCase& c, std::ostream* os) { *os << c.name; }
};

class Footsteps : public LocomotionTest, public ::testing::WithParamInterface<FootstepCase> {};

TEST_P(Footsteps, PlayFromTheChosenListNeverTheSameClipTwiceInARow) {
  const FootstepCase& c = GetParam();
  world(player_at("[0, 0, 0]"));
  run(2);
  LocomotionPlayer& p = player();
  auto& list = c.water ? p.m_FootstepSoundsWater : p.m_FootstepSoundsGround;
  auto& other = c.water ? p.m_FootstepSoundsGround : p.m_FootstepSoundsWater;
  for (const std::string& name : c.clips) list.push_back({{name}});
  // The list that should not be used gets a decoy clip, so a wrong choice shows up by name instead
  // of passing as silence.
  other.push_back({{"sounds/wrong_list"}});
  // Set after the last frame of the test. The footsteps below are called directly with no frames
  // between, so the player's own updates cannot change these flags again.
  p.waterWalk = c.water;
  p.ridingHorse = c.riding;
  const auto& source = part<wf::audio::AudioSource>("/Player");
  std::set<std::string> heard;
  std::string last;
  for (int step = 0; step < 40; ++step) {
    p.footStep();
    if (c.riding) {
      EXPECT_TRUE(source.clip.empty()) << "a rider's footstep is silent";
      continue;
    }
    const std::string now = source.clip.name;
    EXPECT_NE(now, "sounds/wrong_list");
    // With a single clip a repeat cannot be avoided, so the rule applies from two clips up. On the
    // first step `last` is still empty and matches no clip.
    if (c.clips.size() > 1) {
      EXPECT_NE(now, last) << "step " << step << " repeats";
    }
    heard.insert(now);
    last = now;
  }
  // The set holds each name once and the decoy is ruled out above, so equal sizes mean that the
  // whole list was used. A rider's set stays empty and is left out.
  if (!c.riding) {
    EXPECT_EQ(heard.size(), c.clips.size()) << "every clip is heard";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Footsteps,
    ::testing::Values(
        FootstepCase{"one_clip", {"sounds/footstep_ground1"}, false, false},
        FootstepCase{
            "several_ground_clips",
            {"sounds/footstep_ground1", "sounds/footstep_ground2", "sounds/footstep_ground3"},
            false,
            false},
        FootstepCase{
            "water_list", {"sounds/footstep_water1", "sounds/footstep_water2"}, false, true},
        FootstepCase{"riding_is_silent", {"sounds/footstep_ground1"}, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LocomotionTest, HoldingEAtTheDogCallsItOncePerHold) {
  world(player_at("[0, 0, 0]") + R"(,
    {"name": "dog", "position": [0, 1, 2],
     "components": [{"type": "BoxCollider"}, {"type": "CallCounter"}]},
    {"name": "dog2", "position": [6, 1, 2],
     "components": [{"type": "BoxCollider"}, {"type": "CallCounter"}]})");
  run(3);
  press(Key::E);
  frame();
  EXPECT_EQ(part<CallCounter>("/dog").calls, 0) << "the frame of the press itself ends early";
  // E stays down for these 30 frames, so a call made on each frame of the hold would give far more
  // than one.
  run(30);
  EXPECT_EQ(part<CallCounter>("/dog").calls, 1) << "so that its bark plays through";
  release(Key::E);
  run(3);
  press(Key::E);
  run(4);
  EXPECT_EQ(part<CallCounter>("/dog").calls, 2) << "a new hold calls again";
  release(Key::E);

  // Only the name "dog" answers.
  at("/Player").transform().set_position({6, 0, 0});
  run(2);
  press(Key::E);
  run(4);
  EXPECT_EQ(part<CallCounter>("/dog2").calls, 0);
}

class WithAnimation : public LocomotionTest {
 protected:
  void SetUp() override {
    LocomotionTest::SetUp();
    // The controller file has to be in the scratch data folder before a test loads a scene that
    // refers to it, so it is copied here and not in the tests.
    copy_data("assets/animation/player.json");
  }
  wf::animation::AnimationStateMachine& animator() {
    return part<wf::animation::AnimationStateMachine>("/Player");
  }
};

// Comma-led, to be passed as player_at's extra components. Without it the player has no state
// machine, and `animator()` has nothing to find.
constexpr std::string_view kAnimator =
    R"(, {"type": "AnimationStateMachine", "fields": {"controller": "assets/animation/player.json"}})";

TEST_F(WithAnimation, EveryPhysicsStepCopiesTheStateIntoTheParameters) {
  // `tapCount` and `holding` come from the scene while speed, strafe and run come from input, so
  // the check covers both sources. `tapCount` arrives under another name, SwingCount.
  world(player_at("[0, 0, 0]", R"(, "tapCount": 2, "holding": true)", kAnimator));
  run(2);
  axis("Vertical", 0.5f);
  axis("Horizontal", -1);
  press(Key::LeftShift);
  run(3);
  auto& a = animator();
  EXPECT_FLOAT_EQ(a.get_float("Speed"), 0.5f);
  EXPECT_FLOAT_EQ(a.get_float("Strafe"), -1);
  EXPECT_TRUE(a.get_bool("Run"));
  EXPECT_TRUE(a.get_bool("holding"));
  EXPECT_EQ(a.get_integer("SwingCount"), 2);
  EXPECT_FALSE(a.get_bool("swimming"));
  EXPECT_FALSE(a.get_bool("OnHorse"));
}

TEST_F(WithAnimation, FootstepsFollowTheFeet) {
  world(player_at("[0, 0, 0]", R"(, "m_FootstepSoundsGround": ["sounds/footstep_ground1",
                                                              "sounds/footstep_ground2"])",
                  kAnimator));
  // Counts over the whole recording and never goes down, so the checks below compare totals taken
  // at different times. Stop events are left out, or a clip that ends could count as a second
  // step.
  const auto steps = [&] {
    int n = 0;
    for (const wf::audio::VoiceEvent& e :
         engine->system<wf::audio::AudioSystem>().recording()->events()) {
      if (e.source == "/Player" && e.kind != wf::audio::VoiceEvent::Kind::stop) ++n;
    }
    return n;
  };
  run_seconds(3);
  EXPECT_EQ(steps(), 0) << "standing still is silent";
  axis("Vertical", 1);
  run_seconds(3);
  // Three seconds at two steps a second would give about six; asking for four leaves room for the
  // walk to get going.
  EXPECT_GE(steps(), 4) << "two steps a second while walking";
  const int walked = steps();
  clear_axis("Vertical");
  // Half a second is the time of one step at that pace, which is why the next check allows one
  // more but not two.
  run_seconds(0.5f);
  const int stopping = steps();
  EXPECT_LE(stopping - walked, 1) << "at most the step under way";
  run_seconds(3);
  EXPECT_EQ(steps(), stopping) << "silent again once stopped";
}

TEST_F(WithAnimation, LeavingTheWaterWhileRidingTurnsRootMotionOn) {
  world(swimmer("[0, 4, 0]", R"(, "gravity": 0)", kAnimator));
  run(3);
  ASSERT_TRUE(player().swimming);
  EXPECT_FALSE(animator().root_motion()) << "a swimmer is moved by the component";
  EXPECT_TRUE(animator().get_bool("swimming"));
  // Set while the player is still in the water, so that leaving it happens with the rider's flag
  // already on.
  player().ridingHorse = true;
  at("/Player").transform().set_position({0, 0, 45});
  run(3);
  EXPECT_FALSE(player().swimming);
  EXPECT_TRUE(animator().root_motion());
  EXPECT_TRUE(player().ridingHorse) << "the flags are independent";
}

}  // namespace
}  // namespace game::test
