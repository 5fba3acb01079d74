// The orbit camera: turning, ClampAngle, the resting distance, the
// obstruction pull-in, the view of a fallen player and the underwater fog.
#include <gmock/gmock.h>

#include "cameras/mouse_orbit_improved.h"
#include "wf/render/render_settings.h"
#include "world_fixture.h"

namespace game::test {
namespace {

// Runs the orbit camera through whole engine frames in a small world of a lake, fog settings, a
// camera rig and a player who carries the camera's target. rig() builds that world, mouse axes and
// the player's flags are the inputs, and the tests read back angles, distance, obstruction, pose
// and fog. Easing is checked twice: after one frame of 1/60 second, when the blended share is
// known, and after some seconds, when the value must have arrived.
constexpr float kDt = 1.0f / 60.0f;

class OrbitTest : public WorldFixture {
 protected:
  // A player far from the origin and the rig, `distance` from its target,
  // resting at `rest` with nothing in the way.
  void rig(std::string_view player_position, float distance, std::string_view extra = "",
           float rest = 6, std::string_view rig_pose = R"("position": [100, 50, 100])") {
    // The text opens with a comma because it continues a list, so `extra` must be empty or open
    // with one too. Literal braces are doubled for fmt. The single pairs take the rig's pose,
    // distance, resting distance, player position and extra, which is not the order of the
    // parameters.
    world(fmt::format(R"(,
      {{"name": "Lake", "components": [{{"type": "Water", "fields": {{"surface": 8}}}}]}},
      {{"name": "Look", "components": [{{"type": "RenderSettings",
                                        "fields": {{"fog": true, "fogStartDistance": 40, "fogEndDistance": 180,
                                                   "fogColor": [1, 1, 1, 1]}}}}]}},
      {{"name": "Rig", "tag": "MainCamera", {},
        "components": [{{"type": "MouseOrbitImproved", "fields": {{
            "PlayerCamTarget": "/Player/Target", "distance": {}, "restDistance": {},
            "underWater": [0, 0, 1, 1], "aboveWater": [1, 0, 0, 1], "CurrentColor": [1, 1, 1, 1]}}}}]}},
      {{"name": "Player", "tag": "Player", "position": {},
        "components": [{{"type": "LocomotionPlayer"}},
                       {{"type": "CapsuleCollider", "fields": {{"center": [0, 1, 0]}}}}],
        "children": [{{"name": "Target", "position": [0, 1.6, 0]}}]}}{})",
                      rig_pose, distance, rest, player_position, extra));
  }
  MouseOrbitImproved& orbit() { return part<MouseOrbitImproved>("/Rig"); }
  LocomotionPlayer& player() { return part<LocomotionPlayer>("/Player"); }
  wf::render::RenderSettings& look() { return part<wf::render::RenderSettings>("/Look"); }
};

struct ClampCase {
  float angle;
  float expected;
};

TEST(OrbitClampAngle, WrapsOnceBySevenHundredTwentyThenClamps) {
  // -730 + 720 gives -10 and 730 - 720 gives 10. 1500 - 720 leaves 780, which clamps to 80; taking
  // off 720 twice would give 60, inside the range, so this row shows that the wrap happens once.
  // 100 is clamped without a wrap.
  const ClampCase cases[] = {{-730, -10}, {100, 80},  {-20, -20}, {80, 80},    {30, 30},
                             {730, 10},   {-25, -20}, {1500, 80}, {-1500, -20}};
  for (const ClampCase& c : cases) {
    EXPECT_FLOAT_EQ(MouseOrbitImproved::ClampAngle(c.angle, -20, 80), c.expected) << c.angle;
  }
}

struct YawCase {
  const char* name;
  float distance;
  float yaw_step;
  // googletest finds this friend by argument lookup and prints the case's name instead of its raw
  // bytes.
  friend void PrintTo(const YawCase& c, std::ostream* os) { *os << c.name; }
};

class OrbitYaw : public OrbitTest, public ::testing::WithParamInterface<YawCase> {};

TEST_P(OrbitYaw, OneUnitOfMouseXTurnsInProportionToTheDistance) {
  // Both cases turn 2.4 degrees per unit of distance: 5 gives 12 and 15 gives 36. The resting
  // distance equals the starting one, so no easing shifts that factor during the measurement.
  const YawCase& c = GetParam();
  // Rig and player together far from the origin, so the distance stays put.
  rig("[100, 0, 100]", c.distance, "", c.distance);
  run(2);
  const float before = orbit().yaw();
  axis("Mouse X", 1);
  frame();
  EXPECT_NEAR(orbit().yaw() - before, c.yaw_step, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Cases, OrbitYaw,
                         ::testing::Values(YawCase{"distance_5", 5, 12},
                                           YawCase{"distance_15", 15, 36}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OrbitTest, PitchStaysWithinItsLimitsAndThePoseOrbitsTheTarget) {
  rig("[100, 0, 100]", 5);
  run(2);
  // Far more than the range in one frame, so the limit is hit whatever the starting pitch.
  // Positive Mouse Y lowers the pitch.
  axis("Mouse Y", -100);
  frame();
  EXPECT_FLOAT_EQ(orbit().pitch(), 80);
  axis("Mouse Y", 100);
  frame();
  EXPECT_FLOAT_EQ(orbit().pitch(), -20);
  clear_axis("Mouse Y");
  frame();
  const wf::Transform& rig = at("/Rig").transform();
  const wf::vec3 target = at("/Player/Target").transform().position();
  EXPECT_NEAR(glm::distance(rig.position(), target), orbit().distance, 1e-3);
  // The dot product of two unit vectors is 1 only when they point the same way.
  EXPECT_NEAR(glm::dot(glm::normalize(target - rig.position()), rig.forward()), 1, 1e-4)
      << "the camera looks at the target from behind";
  EXPECT_TRUE(engine->input().pointer_locked());
  EXPECT_FALSE(engine->input().pointer_visible());
}

struct RestCase {
  const char* name;
  const char* player;  // where the player stands
  float distance;      // where the rig starts
  friend void PrintTo(const RestCase& c, std::ostream* os) { *os << c.name; }
};

class OrbitRest : public OrbitTest, public ::testing::WithParamInterface<RestCase> {};

// Wherever the world's origin lies, and from nearer or farther out.
TEST_P(OrbitRest, WithNothingInTheWayItEasesToItsRestingDistance) {
  const RestCase& c = GetParam();
  rig(c.player, c.distance);
  frame();
  EXPECT_FALSE(orbit().obstruction().has_value());
  // tempDist is the goal and takes the resting distance at once; distance follows it.
  EXPECT_FLOAT_EQ(orbit().tempDist, 6);
  // Each frame closes 5/60, a twelfth, of the gap: from 5 the first frame reaches 5.083, from 15
  // it reaches 14.25.
  EXPECT_NEAR(orbit().distance, c.distance + (6 - c.distance) * 5 * kDt, 1e-4) << "it eases";
  // 180 frames leave (11/12)^180 of the gap, under a millionth, so the tolerance below has room to
  // spare.
  run_seconds(3);
  EXPECT_NEAR(orbit().distance, 6, 0.01);
  const wf::vec3 target = at("/Player/Target").transform().position();
  EXPECT_NEAR(glm::distance(at("/Rig").transform().position(), target), 6, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Cases, OrbitRest,
                         ::testing::Values(RestCase{"far_from_origin_from_5", "[100, 0, 100]", 5},
                                           RestCase{"far_from_origin_from_15", "[100, 0, 100]", 15},
                                           RestCase{"at_the_origin_from_5", "[0, 0, 0]", 5}),
                         [](const auto& info) { return std::string(info.param.name); });

// A wall 3 units behind the target, across the camera's way back.
constexpr const char* kWallBehind = R"(,
    {"name": "Wall", "position": [100, 1.6, 97],
     "components": [{"type": "BoxCollider", "fields": {"size": [10, 10, 0.2]}}]})";

TEST_F(OrbitTest, AnObstructionPullsItInFrontOfTheHitAndIsForgottenOnceTheWayIsClear) {
  // Rig level behind the player, looking +z; the player's own capsule around
  // the target does not count as an obstruction.
  rig("[100, 0, 100]", 6, kWallBehind, 6, R"("position": [100, 1.6, 94])");
  frame();
  // Fatal, because the next line dereferences the optional.
  ASSERT_TRUE(orbit().obstruction().has_value());
  // The wall is 0.2 thick around z = 97, so the face towards the target is at 97.1, and the target
  // stands at z = 100.
  EXPECT_NEAR(glm::distance(*orbit().obstruction(), wf::vec3(100, 1.6f, 97.1f)), 0, 1e-3);
  // At once in front of the wall's face, 2.9 units back.
  EXPECT_NEAR(orbit().distance, 2.9f - MouseOrbitImproved::kClearance, 1e-3);
  // The rig started beyond the wall at z = 94. One eased frame would close only a twelfth of the
  // gap and leave it there, so pulling in has to be a jump, while going back out is eased.
  EXPECT_GT(at("/Rig").transform().position().z, 97.1f);

  at("/Wall").set_active(false);
  frame();
  EXPECT_FALSE(orbit().obstruction().has_value());
  run_seconds(3);
  EXPECT_NEAR(orbit().distance, 6, 0.01);
}

TEST_F(OrbitTest, AnObstructionNearerThanTheRestingDistanceOnlyPullsIn) {
  // The wall is 2.9 units back: a camera resting at 2 stays at 2.
  rig("[100, 0, 100]", 2, kWallBehind, 2, R"("position": [100, 1.6, 98])");
  run_seconds(1);
  // The hit at 2.9 lies beyond the 2 units the camera keeps, so it must neither be recorded nor
  // draw the camera outwards.
  EXPECT_FALSE(orbit().obstruction().has_value());
  EXPECT_NEAR(orbit().distance, 2, 1e-3);
}

TEST_F(OrbitTest, AFallenPlayerIsSeenFromCloseAboveUntilItStandsAgain) {
  rig("[100, 0, 100]", 6);
  run_seconds(1);
  player().alive = false;
  // The target is the player's child, so tipping the player swings it from 1.6 above the feet to
  // foot level, 1.6 to the side. The view is therefore measured against the player's own position.
  at("/Player").transform().set_rotation(wf::angle_axis_degrees(-90, wf::kRight));
  run_seconds(2);
  EXPECT_NEAR(orbit().distance, MouseOrbitImproved::kFallenDistance, 0.05);
  EXPECT_NEAR(orbit().pitch(), MouseOrbitImproved::kFallenPitch, 0.5);
  const wf::Transform& rig = at("/Rig").transform();
  const wf::vec3 body = at("/Player").transform().position();
  // 0.99 allows about 8 degrees off the centre of the view.
  EXPECT_GT(glm::dot(glm::normalize(body - rig.position()), rig.forward()), 0.99f)
      << "the body sits in the middle of the view";

  player().alive = true;
  at("/Player").transform().set_rotation(wf::quat(1, 0, 0, 0));
  run_seconds(3);
  EXPECT_NEAR(orbit().distance, 6, 0.05);
  // No mouse input came in this test, so the pitch to return to is 0.
  EXPECT_NEAR(orbit().pitch(), 0, 0.1) << "the pitch it had before the fall";
}

struct FogCase {
  const char* name;
  float height;
  float start;
  float end;
  wf::Color goal;
  friend void PrintTo(const FogCase& c, std::ostream* os) { *os << c.name; }
};

class OrbitFog : public OrbitTest, public ::testing::WithParamInterface<FogCase> {};

// The lake's surface is at 8, so the limit is 8 - 0.8 = 7.2: feet exactly there count as under,
// and 7.21 already counts as above.
TEST_P(OrbitFog, ASwimmerWhoseFeetArePointEightUnderTheSurfaceSeesTheUnderwaterFog) {
  const FogCase& c = GetParam();
  rig(fmt::format("[100, {}, 100]", c.height), 5);
  run(2);
  player().swimming = true;
  frame();
  // The fog distances switch within the first swimming frame, unlike the colour.
  EXPECT_FLOAT_EQ(look().fogStartDistance, c.start);
  EXPECT_FLOAT_EQ(look().fogEndDistance, c.end);
  // Both goal colours have no green, so one check serves both cases: from 1, one frame leaves
  // 11/12, about 0.917.
  EXPECT_NEAR(look().fogColor.g, 1 - 5 * kDt, 1e-4) << "the colour only blends";
  run_seconds(3);
  EXPECT_NEAR(look().fogColor.r, c.goal.r, 1e-3);
  EXPECT_NEAR(look().fogColor.b, c.goal.b, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Cases, OrbitFog,
                         ::testing::Values(FogCase{"at_7_2_under", 7.2f, 5, 15, {0, 0, 1, 1}},
                                           FogCase{"at_7_21_above", 7.21f, 40, 180, {1, 0, 0, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OrbitTest, LeavingTheWaterFreezesTheFogMidBlend) {
  rig("[100, 3, 100]", 5);
  run(2);
  player().swimming = true;
  run(3);
  player().swimming = false;
  const wf::Color frozen = look().fogColor;
  // Red heads from 1 to 0, and three frames leave about 0.77. Without this guard a finished blend
  // would also look frozen.
  ASSERT_GT(frozen.r, 0.1f) << "half-way through a blend";
  run(30);
  // Exact equality: not even a small blending step may run once the player is out. The start
  // distance likewise stays at 5 and does not go back to 40.
  EXPECT_EQ(look().fogColor, frozen);
  EXPECT_FLOAT_EQ(look().fogStartDistance, 5);
}

TEST_F(OrbitTest, WithoutATargetTheRigKeepsItsPose) {
  rig("[100, 0, 100]", 5);
  // Cleared before the test runs its frames, since a frame with a target would move the rig off
  // the pose compared below.
  orbit().PlayerCamTarget.reset();
  run(5);
  EXPECT_EQ(at("/Rig").transform().position(), wf::vec3(100, 50, 100));
}

}  // namespace
}  // namespace game::test
