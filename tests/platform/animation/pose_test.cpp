// Pose data on its own: sampling joint tracks, blending poses, model space,
// and reading pose files (every problem names its key).
#include "wf/animation/pose.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace wf::animation {
namespace {

// A chain: hip (root, 1 up), knee 0.5 below it, foot 0.5 below the knee.
constexpr const char* kLeg = R"({
  "joints": [{"name": "hip", "position": [0, 1, 0]},
             {"name": "knee", "parent": "hip", "position": [0, -0.5, 0]},
             {"name": "foot", "parent": "knee", "position": [0, -0.5, 0]}],
  "clips": [
    {"name": "swing", "length": 1, "times": [0, 0.5, 1],
     "rotations": {"hip": [[0, 0, 0], [90, 0, 0], [0, 0, 0]]},
     "root": [[0, 0, 0], [0, 0.2, 0], [0, 0, 0]]},
    {"name": "bend", "length": 2, "times": [0, 2], "rotations": {"knee": [[0, 0, 0], [90, 0, 0]]}},
    {"name": "both", "rest": "swing", "mix": [{"clip": "bend", "times": ["Speed"]}]}]})";

// The check is an EXPECT because gtest's ASSERT macros work only in functions that return void.
// Callers must hold the returned pointer for as long as they use references to its skeleton or
// clips.
std::shared_ptr<const PoseLibrary> leg() {
  std::string problem;
  auto library = parse_pose_library(kLeg, problem);
  EXPECT_NE(library, nullptr) << problem;
  return library;
}

// A turn by t about x has x = sin(t/2) and w = cos(t/2), so twice their atan2 gives t back: 90
// degrees has both at 0.707, which is 45 doubled. This holds only for turns purely about x, and
// the negated quaternion, though the same rotation, would read 360 degrees off.
float degrees_about_x(quat q) {
  return glm::degrees(2 * std::atan2(q.x, q.w));
}

// Expected values are in the joint's own space. The hip height is the rest height of 1 plus the
// clip's root offset, so the peak of 0.2 gives 1.2.
struct SampleCase {
  const char* name;
  const char* clip;
  float time;
  bool loop;
  float hip_degrees;
  float knee_degrees;
  float hip_height;
};

// gtest finds this overload through the namespace of the type, so it must stay beside it. Failures
// then show the case's name.
void PrintTo(const SampleCase& c, std::ostream* os) {
  *os << c.name;
}

class PoseSample : public ::testing::TestWithParam<SampleCase> {};

TEST_P(PoseSample, InterpolatesBetweenKeysAndWrapsOrHolds) {
  const SampleCase& c = GetParam();
  const auto library = leg();
  // The pose needs one entry per joint before sampling, in the skeleton's order: 0 is the hip, 1
  // the knee and 2 the foot.
  Pose pose(library->skeleton.joints.size());
  // The clip is looked up by name and the result used as an index without a check, so a case must
  // name a clip that kLeg contains.
  sample(library->skeleton, library->clips[*library->find(c.clip)], c.time, c.loop, pose);
  EXPECT_NEAR(degrees_about_x(pose[0].rotation), c.hip_degrees, 1e-3f);
  EXPECT_NEAR(degrees_about_x(pose[1].rotation), c.knee_degrees, 1e-3f);
  EXPECT_NEAR(pose[0].position.y, c.hip_height, 1e-5f);
  EXPECT_NEAR(pose[2].position.y, -0.5f, 1e-6f) << "untracked joints keep their rest pose";
}

// At 0.25 the swing is halfway between its keys at 0 and 0.5, which gives 45 degrees and a height
// of 1 + 0.1. The looping times 1.25 and -0.75 both wrap to that same 0.25. Without looping, 7 is
// held at the bend's last key and -1 at its first. The closing lambda turns names into test names,
// so they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, PoseSample,
    ::testing::Values(SampleCase{"Start", "swing", 0, true, 0, 0, 1},
                      SampleCase{"Key", "swing", 0.5f, true, 90, 0, 1.2f},
                      SampleCase{"BetweenKeysAlongTheArc", "swing", 0.25f, true, 45, 0, 1.1f},
                      SampleCase{"LoopWraps", "swing", 1.25f, true, 45, 0, 1.1f},
                      SampleCase{"NegativeTimeWraps", "swing", -0.75f, true, 45, 0, 1.1f},
                      SampleCase{"OnceHoldsTheEnd", "bend", 7, false, 0, 90, 1},
                      SampleCase{"OnceHoldsTheStart", "bend", -1, false, 0, 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Pose a is the swing at its peak, with the hip at 90 degrees and 1.2 high; b is the rest pose, at
// 0 and 1. A weight of 0.5 must land halfway in both rotation and position.
TEST(PoseBlend, MixesJointByJointAndToModelSpaceChainsParents) {
  const auto library = leg();
  const Skeleton& skeleton = library->skeleton;
  Pose a(3), b(3), mixed(3);
  sample(skeleton, library->clips[0], 0.5f, true, a);  // hip at 90
  rest_pose(skeleton, b);
  blend(a, b, 0.5f, mixed);
  EXPECT_NEAR(degrees_about_x(mixed[0].rotation), 45, 1e-3f);
  EXPECT_NEAR(mixed[0].position.y, 1.1f, 1e-5f);
  // The output is also the first input, so blend must cope with overwriting what it reads. A
  // weight of 2 counts as 1 and gives b, the hip at 0.
  blend(a, b, 2, a);  // in place, clamped
  EXPECT_NEAR(degrees_about_x(a[0].rotation), 0, 1e-3f);

  // Hip turned 90 degrees about x: the leg points along +z.
  sample(skeleton, library->clips[0], 0.5f, true, a);
  // Needs one matrix per joint. The sample just above is taken afresh because the blend in place
  // has overwritten a.
  glm::mat4 model[3];
  to_model_space(skeleton, a, model);
  // The fourth column of a glm matrix is its translation. The foot hangs 1 below the hip through
  // two links of 0.5, and a turn of +90 about x takes -y to -z, so it ends at (0, 1.2, -1).
  // Dropping a parent from the chain would change this result.
  const vec3 foot = vec3(model[2][3]);
  EXPECT_NEAR(foot.x, 0, 1e-5f);
  EXPECT_NEAR(foot.y, 1.2f, 1e-5f);
  EXPECT_NEAR(foot.z, -1.0f, 1e-5f);
}

// The text is a std::string because most cases are joined from pieces; the name becomes the test's
// name.
struct BadPose {
  const char* name;
  std::string text;
  std::string problem;
};

// Keeps failure output to the case's name and not the whole file text.
void PrintTo(const BadPose& c, std::ostream* os) {
  *os << c.name;
}

class BadPoseFile : public ::testing::TestWithParam<BadPose> {};

// A refused file gives no library at all, even where only one of its clips is at fault.
TEST_P(BadPoseFile, NamesTheKeyAndTheProblem) {
  std::string problem;
  EXPECT_EQ(parse_pose_library(GetParam().text, problem), nullptr);
  EXPECT_EQ(problem, GetParam().problem);
}

// A valid joint list for cases whose fault lies elsewhere. It has no braces, so each case adds its
// own.
const std::string kJoint = R"("joints": [{"name": "a"}])";

// Parents must be listed before their children: "b" exists in the second case but comes after "a",
// so it is refused. In rotations.z the z is a joint name, not an axis. TooFewValues has two key
// times and one value, and TimesOutOfOrder blames the later time, times[1], because 0.2 follows
// 0.5.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadPoseFile,
    ::testing::Values(
        BadPose{"NoJoints", R"({"joints": [], "clips": []})", "joints: a figure needs a joint"},
        BadPose{"ParentAfterChild",
                R"({"joints": [{"name": "a", "parent": "b"}, {"name": "b"}], "clips": []})",
                "joints[0].parent: \"b\" is not an earlier joint"},
        BadPose{"DuplicateJoint", R"({"joints": [{"name": "a"}, {"name": "a"}], "clips": []})",
                "joints[1].name: joint names are non-empty and unique"},
        BadPose{
            "UnknownTrackJoint",
            "{" + kJoint +
                R"(, "clips": [{"name": "c", "length": 1, "times": [0], "rotations": {"z": [[0, 0, 0]]}}]})",
            "clips[0].rotations.z: no joint of that name"},
        BadPose{
            "TooFewValues",
            "{" + kJoint +
                R"(, "clips": [{"name": "c", "length": 1, "times": [0, 1], "rotations": {"a": [[0, 0, 0]]}}]})",
            "clips[0].rotations.a: expected 2 values, one per key time"},
        BadPose{"TimesOutOfOrder",
                "{" + kJoint + R"(, "clips": [{"name": "c", "length": 1, "times": [0.5, 0.2]}]})",
                "clips[0].times[1]: key times rise within the clip's length"},
        BadPose{"MixOfAnUnknownClip",
                "{" + kJoint + R"(, "clips": [{"name": "m", "mix": [{"clip": "nope"}]}]})",
                "clips[0].mix[0].clip: \"nope\" is not a clip of key frames in this file"},
        BadPose{"UnknownKey", "{" + kJoint + R"(, "clips": [], "bones": 1})",
                "bones: unknown key"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace wf::animation
