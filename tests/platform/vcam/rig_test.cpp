// The rig's maths on plain values: offsets in the target's frame, look-at,
// damping that does not depend on the frame rate, and the blend.
#include "wf/vcam/rig.h"

#include <gtest/gtest.h>

#include <cmath>

namespace wf::vcam {
namespace {

void expect_near(vec3 a, vec3 b, float tolerance = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

// Without rotation forward is +z, as the cases below show; a quarter turn about up takes it to +x.
const quat kFacingRight = angle_axis_degrees(90, kUp);  // forward is +x

struct DesiredCase {
  const char* name;
  // Filled in the order follow pose, look-at point and the camera's own pose; empty braces leave
  // out one of the first two.
  RigTargets targets;
  vec3 position;
  vec3 forward;
};

void PrintTo(const DesiredCase& c, std::ostream* os) {
  *os << c.name;
}

class DesiredPose : public ::testing::TestWithParam<DesiredCase> {};

TEST_P(DesiredPose, PlacesAndTurnsTheCamera) {
  const DesiredCase& c = GetParam();
  // The offset is 2 up and 5 back, and all damping is zero.
  const Pose pose = desired_pose(Rig{{0, 2, -5}, {}, 0}, c.targets);
  expect_near(pose.position, c.position);
  expect_near(pose.rotation * kForward, c.forward);
}

// In the second case the target faces +x, so 5 back means 5 less in x: 10 - 5 = 5, at height 2. In
// the last one camera and target coincide, which leaves no direction to turn to, so the rotation
// has to stay. The names become part of the test names, which is why they have no spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, DesiredPose,
    ::testing::Values(DesiredCase{"NoTargetsKeepsItsOwnPose",
                                  {{}, {}, {{1, 2, 3}, kFacingRight}},
                                  {1, 2, 3},
                                  {1, 0, 0}},
                      DesiredCase{"OffsetIsInTheFollowTargetsFrame",
                                  {Pose{{10, 0, 0}, kFacingRight}, {}, {}},
                                  {5, 2, 0},
                                  {1, 0, 0}},
                      DesiredCase{"LookAtTurnsTowardTheTarget",
                                  {Pose{{0, 0, 0}, quat(1, 0, 0, 0)}, vec3(0, 2, 5), {}},
                                  {0, 2, -5},
                                  {0, 0, 1}},
                      DesiredCase{"LookAtWithoutFollowTurnsInPlace",
                                  {{}, vec3(4, 0, 0), {{0, 0, 0}, quat(1, 0, 0, 0)}},
                                  {0, 0, 0},
                                  {1, 0, 0}},
                      DesiredCase{"LookAtItselfKeepsTheRotation",
                                  {{}, vec3(1, 1, 1), {{1, 1, 1}, kFacingRight}},
                                  {1, 1, 1},
                                  {1, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RigSolve, FirstSolveSnapsThenDampingLagsPerAxis) {
  const Rig rig{{0, 0, -4}, {0.5f, 0, 0}, 0};
  // A fresh state has no earlier pose to lag behind, so the first solve lands on the target
  // whatever the damping.
  RigState state;
  RigTargets targets{Pose{{0, 0, 0}, quat(1, 0, 0, 0)}, {}, {}};
  expect_near(solve(rig, targets, state, 0.1f).position, {0, 0, -4});
  // The target jumps 1 right and 1 forward: x lags, z (rigid) follows at once.
  targets.follow->position = {1, 0, 1};
  const Pose after = solve(rig, targets, state, 0.1f);
  // With damping 0.5 and a step of 0.1 the camera covers 1 - exp(-0.2), about 0.18 of the jump. In
  // z, undamped, it reaches 1 - 4 = -3.
  EXPECT_NEAR(after.position.x, 1 - std::exp(-0.1f / 0.5f), 1e-5f);
  EXPECT_NEAR(after.position.z, -3, 1e-5f);
}

TEST(RigSolve, DampingGivesTheSamePathAtAnyFrameRate) {
  const Rig rig{{0, 0, 0}, {0.3f, 0.3f, 0.3f}, 0.2f};
  const auto run = [&](int steps) {
    RigState state;
    RigTargets targets{Pose{{0, 0, 0}, quat(1, 0, 0, 0)}, {}, {}};
    // This solve plants the state at the origin. Without it the first step of the loop would snap
    // to the new target and there would be no lag to compare.
    solve(rig, targets, state, 0);
    targets.follow = Pose{{3, 0, 0}, kFacingRight};
    Pose pose;
    // Both runs cover half a second, as 5 steps of 0.1 or 60 of about 0.0083. The remaining
    // distance shrinks by exp(-dt / 0.3) per step, and those factors multiply to exp(-0.5 / 0.3)
    // either way.
    for (int i = 0; i < steps; ++i)
      pose = solve(rig, targets, state, 0.5f / static_cast<float>(steps));
    return pose;
  };
  const Pose coarse = run(5);
  const Pose fine = run(60);
  expect_near(coarse.position, fine.position, 1e-4f);
  // A quaternion and its negative are the same rotation, hence the absolute value.
  EXPECT_NEAR(std::abs(glm::dot(coarse.rotation, fine.rotation)), 1.0f, 1e-4f);
  EXPECT_NEAR(coarse.position.x, 3 * (1 - std::exp(-0.5f / 0.3f)), 1e-4f);
}

TEST(RigBlend, EndsAreExactAndTheMiddleIsEased) {
  const Pose a{{0, 0, 0}, quat(1, 0, 0, 0)};
  const Pose b{{10, 0, 0}, kFacingRight};
  // Fractions outside 0 to 1 are held to the ends, so -1 gives a and 2 gives b.
  EXPECT_EQ(blend(a, b, -1).position, a.position);
  expect_near(blend(a, b, 2).position, b.position);
  expect_near(blend(a, b, 0.5f).position, {5, 0, 0});
  EXPECT_LT(blend(a, b, 0.25f).position.x, 2.5f) << "eased in";
  // Zero damping means the whole way in one step, and a step of no time means no movement; the
  // tolerance of 0 asks for both exactly.
  EXPECT_NEAR(damp_fraction(0, 0.1f), 1.0f, 0);
  EXPECT_NEAR(damp_fraction(1, 0), 0.0f, 0);
}

}  // namespace
}  // namespace wf::vcam
