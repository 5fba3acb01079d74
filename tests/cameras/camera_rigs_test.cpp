// The other rigs: the drag-and-zoom camera, the chase camera and the
// turntable.
#include <gmock/gmock.h>

#include "cameras/camera_controll.h"
#include "cameras/camera_follow.h"
#include "cameras/rotate_cam.h"
#include "world_fixture.h"

namespace game::test {
namespace {

class ControllTest : public WorldFixture {
 protected:
  // The braces are doubled because fmt::format reads the text, and `fields` lands inside the
  // component's own pair. The leading comma joins these objects to the ones the fixture already
  // lists. By default the rig names itself as `cam`.
  void rig(std::string_view fields = R"("target": "/Target", "cam": "/Rig")") {
    world(fmt::format(R"(,
      {{"name": "Target", "position": [10, 0, 0]}},
      {{"name": "Rig", "position": [0, 5, -10], "rotation": [20, 0, 0],
        "components": [{{"type": "CameraControll", "fields": {{{}}}}}]}})",
                      fields));
  }
  CameraControll& camera() { return part<CameraControll>("/Rig"); }
};

// PrintTo makes a failing case show its name instead of its raw bytes.
struct ZoomCase {
  const char* name;
  float start;
  float scroll;
  float expected;
  friend void PrintTo(const ZoomCase& c, std::ostream* os) { *os << c.name; }
};

class ControllZoom : public ControllTest, public ::testing::WithParamInterface<ZoomCase> {};

TEST_P(ControllZoom, ScrollZoomsInProportionWithinFiveToTwenty) {
  const ZoomCase& c = GetParam();
  rig();
  // The component gets a frame to start before the test overwrites its distance.
  run(1);
  camera().distance = c.start;
  axis("Mouse ScrollWheel", c.scroll);
  frame();
  EXPECT_NEAR(camera().distance, c.expected, 1e-4);
}

// The change is the scroll times the distance, then the limits apply: 5.2 - 0.52 = 4.68 is held at
// 5, and 19.5 + 1.95 = 21.45 at 20. GoogleTest takes only letters, digits and underscores in these
// names.
INSTANTIATE_TEST_SUITE_P(Cases, ControllZoom,
                         ::testing::Values(ZoomCase{"in_by_a_tenth", 10, 0.1f, 9},
                                           ZoomCase{"out_by_a_tenth", 10, -0.1f, 11},
                                           ZoomCase{"never_below_5", 5.2f, 0.1f, 5},
                                           ZoomCase{"never_above_20", 19.5f, -0.1f, 20}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ControllClampAngle, WrapsOnceByThreeHundredSixtyThenClamps) {
  // -370 wraps to -10 and is raised to 20; 400 wraps to 40 and stays; 90 needs no wrap and is cut
  // to 80.
  const std::pair<float, float> cases[] = {{-370, 20}, {370, 20}, {400, 40},
                                           {10, 20},   {90, 80},  {50, 50}};
  for (const auto& [angle, expected] : cases) {
    EXPECT_FLOAT_EQ(CameraControll::ClampAngle(angle, 20, 80), expected) << angle;
  }
}

TEST_F(ControllTest, WithoutThePointerHeldThePitchIsStillClampedAndTheRigGlides) {
  // The world is written out here because rig() starts at a pitch of 20, where the clamp would
  // have nothing to change.
  world(R"(,
    {"name": "Target", "position": [10, 0, 0]},
    {"name": "Rig", "position": [0, 5, -10], "rotation": [5, 0, 0],
     "components": [{"type": "CameraControll", "fields": {"target": "/Target", "cam": "/Rig"}}]})");
  run(1);
  axis("Mouse X", 3);
  frame();
  EXPECT_FLOAT_EQ(camera().pitch(), 20) << "5 degrees is below the lowest pitch";
  EXPECT_FLOAT_EQ(camera().yaw(), 0) << "no drag without the button";
  // The rig starts 15 units from the target (10, 5 and 10 along the axes), so it meets the
  // distance below only by really moving. The glide needs these seconds to come within a hundredth
  // of its goal.
  run_seconds(3);
  // Yaw 0, pitch 20, distance 10: the goal is 10 units from the target,
  // opposite the view direction.
  const wf::Transform& t = at("/Rig").transform();
  EXPECT_NEAR(glm::distance(t.position(), wf::vec3(10, 0, 0)), 10, 1e-2);
  EXPECT_NEAR(glm::dot(glm::normalize(wf::vec3(10, 0, 0) - t.position()), t.forward()), 1, 1e-4);
}

TEST_F(ControllTest, DraggingTurnsTheRig) {
  rig();
  run(1);
  pointer(0, true);
  axis("Mouse X", 1);
  axis("Mouse Y", -1);
  frame();
  // One unit of Mouse X turns 175 * 0.02 = 3.5 degrees. Mouse Y counts the other way, so -1 raises
  // the pitch by 75 * 0.02 = 1.5, to 21.5.
  EXPECT_FLOAT_EQ(camera().yaw(), 175 * 0.02f);
  EXPECT_FLOAT_EQ(camera().pitch(), 20 + 75 * 0.02f);
}

TEST_F(ControllTest, WithoutCamItDoesNothingAtAll) {
  rig(R"("target": "/Target")");
  run(1);
  axis("Mouse ScrollWheel", 0.5f);
  run(30);
  // A scroll of 0.5 would have halved the distance to 5, so 10 shows that even the zoom is
  // skipped.
  EXPECT_FLOAT_EQ(camera().distance, 10);
  EXPECT_EQ(at("/Rig").transform().position(), wf::vec3(0, 5, -10));
}

TEST_F(WorldFixture, TheChaseCameraEndsBehindAndAboveTheTargetInItsFrame) {
  world(R"(,
    {"name": "Target", "position": [5, 1, 5], "rotation": [0, 90, 0], "scale": [2, 2, 2]},
    {"name": "Rig", "position": [0, 0, 0], "components": [{"type": "cameraFollow", "fields": {"target": "/Target"}}]})");
  // The goal is an offset in the target's own space, 3 up and 3 back, which the scale of 2 doubles
  // and the 90 degree turn swings from -z to -x. The smoothed motion gets four seconds to settle
  // there.
  run_seconds(4);
  const wf::Transform& rig = at("/Rig").transform();
  // Facing +x and scaled 2: behind is -x, 6 units back and 6 up.
  EXPECT_NEAR(glm::distance(rig.position(), wf::vec3(-1, 7, 5)), 0, 1e-2);
  EXPECT_NEAR(glm::dot(glm::normalize(wf::vec3(5, 1, 5) - rig.position()), rig.forward()), 1, 1e-3);
}

// The rig already stands at its goal, 3 up and 3 in front, but faces +z, away from the target.
// Only the turn is left, and two frames suffice for it because smoothing is off.
TEST_F(WorldFixture, TheChaseCameraInFrontTurnsAtOnceWithoutSmoothing) {
  world(R"(,
    {"name": "Target", "position": [0, 0, 0]},
    {"name": "Rig", "position": [0, 3, 3],
     "components": [{"type": "cameraFollow", "fields": {"target": "/Target", "followBehind": false,
                                                        "smoothRotation": false}}]})");
  run(2);
  const wf::Transform& rig = at("/Rig").transform();
  // The target is at the origin, so the negated position points from the rig to it.
  EXPECT_NEAR(glm::dot(glm::normalize(-rig.position()), rig.forward()), 1, 1e-4);
}

TEST_F(WorldFixture, TheTurntableCompletesACircleInOnePointEightSeconds) {
  world(R"(,
    {"name": "Centre", "position": [2, 0, 3]},
    {"name": "Rig", "position": [2, 4, -5], "components": [{"type": "RotateCam", "fields": {"target": "/Centre"}}]})");
  frame();
  const wf::Transform& rig = at("/Rig").transform();
  const wf::vec3 start = rig.position();
  // A circle in 1.8 s is 200 degrees per second, or 180 in 54 frames. The rig circles at radius 8,
  // from z = 3 - 8 = -5 to z = 3 + 8 = 11. One frame's turn covers about 0.47 units, which the
  // tolerance of 0.6 allows for.
  run(54);  // 0.9 s: half a circle
  EXPECT_NEAR(glm::distance(rig.position(), wf::vec3(2, 4, 11)), 0, 0.6);
  run(54);
  EXPECT_NEAR(glm::distance(rig.position(), start), 0, 0.6) << "back where it began";
  EXPECT_NEAR(glm::dot(glm::normalize(wf::vec3(2, 0, 3) - rig.position()), rig.forward()), 1, 1e-4)
      << "still facing the centre";
  // Moving the target after the start tells a stored centre from one read anew each frame.
  at("/Centre").transform().set_position({50, 0, 50});
  run(10);
  EXPECT_EQ(part<RotateCam>("/Rig").centre(), wf::vec3(2, 0, 3)) << "the centre is not refreshed";
}

}  // namespace
}  // namespace game::test
