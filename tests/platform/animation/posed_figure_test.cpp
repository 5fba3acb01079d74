// The posed figure: joints of child objects follow the state machine's
// clips, blended through transitions and mixed by parameters.
#include "wf/animation/posed_figure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "animation_scene.h"

namespace wf::animation::test {
namespace {

// The clip names here are the link to the pose file: Stand shows the pose clip "both" and Walk
// shows "swing". Stand comes first and is where the machine starts. Go is a bool, so it stays set
// after the transition is taken.
constexpr const char* kController = R"({
  "parameters": [{"name": "Go", "type": "bool"}, {"name": "Speed", "type": "float"}],
  "states": [{"name": "Stand", "clip": {"name": "both", "length": 2, "loop": true}},
             {"name": "Walk", "clip": {"name": "swing", "length": 1, "loop": true}}],
  "transitions": [{"from": "Stand", "to": "Walk", "conditions": [{"parameter": "Go"}],
                   "duration": 0.4}]})";

// The swing lasts 2 s in this file against 1 s in the controller: the
// figure follows the state's phase, not the pose clip's own seconds.
constexpr const char* kPoses = R"({
  "joints": [{"name": "hip", "position": [0, 1, 0]},
             {"name": "knee", "parent": "hip", "position": [0, -0.5, 0]}],
  "clips": [
    {"name": "swing", "length": 2, "times": [0, 1, 2],
     "rotations": {"hip": [[0, 0, 0], [90, 0, 0], [0, 0, 0]]}},
    {"name": "bend", "length": 1, "times": [0, 1], "rotations": {"knee": [[60, 0, 0], [60, 0, 0]]}},
    {"name": "flap", "length": 1, "times": [0, 0.5, 1],
     "rotations": {"hip": [[0, 0, 0], [0, 0, 40], [0, 0, 0]]}},
    {"name": "both", "rest": "flap", "mix": [{"clip": "bend", "times": ["Speed"]}]}]})";

// The child objects carry the joints' names and nest as the joints do, which is how the figure
// finds them. The mark between the percent signs is replaced by each test's components.
constexpr const char* kFigure = R"({"objects": [{"name": "Figure", "components": [%COMPONENTS%],
  "children": [{"name": "hip", "children": [{"name": "knee"}]}]}]})";

// Axis 0 is x and 2 is z. The angle is exact only while the joint turns about that one axis;
// during a blend of turns about different axes it is just a rough measure.
float about(quat q, int axis) {
  return glm::degrees(2 * std::atan2(q[axis], q.w));
}

class PosedFigureTest : public AnimationScene {
 protected:
  // Both files are written before the scene is loaded, because loading reads them. A scene without
  // a machine simply leaves the controller file unused.
  void figure(const std::string& components) {
    data.write("assets/figure.json", kPoses);
    data.write("assets/test.json", kController);
    std::string scene = kFigure;
    // The 12 is the length of the mark being replaced and must change along with it.
    scene.replace(scene.find("%COMPONENTS%"), 12, components);
    load("scenes/figure.json", scene);
  }
  // Root motion is off so that the machine does not move the figure object itself, leaving the
  // joints as what the tests watch.
  void with_machine() {
    figure(R"({"type": "AnimationStateMachine", "fields": {"controller": "assets/test.json",
               "rootMotion": false}}, {"type": "PosedFigure", "fields": {"pose": "assets/figure.json"}})");
  }
  // Looks the machine up again on each call and expects it to exist, so it is only for scenes made
  // by with_machine().
  AnimationStateMachine& machine() {
    return *engine->find("/Figure")->get_component<AnimationStateMachine>();
  }
  Transform& joint(const char* path) { return engine->find(path)->transform(); }
};

// Stand lasts 2 s, so 0.5 s is phase 0.25. That is 0.25 s into the 1 s flap, halfway up to 40
// degrees, hence 20. Following the seconds directly would give the full 40.
TEST_F(PosedFigureTest, JointsFollowTheStateAtItsPhaseAndBlendThroughTransitions) {
  with_machine();
  run(0.5f);
  // Standing: the mix at Speed 0 is all "flap" (hip about z), knee at rest.
  EXPECT_NEAR(about(joint("/Figure/hip").local_rotation(), 2), 20, 0.5f);
  EXPECT_NEAR(about(joint("/Figure/hip/knee").local_rotation(), 0), 0, 1e-3f);
  EXPECT_NEAR(joint("/Figure/hip").local_position().y, 1, 1e-6f) << "rest position";

  // Speed is the weight of "bend" in the mix. The bend holds the knee at 60 throughout, so half of
  // it is 30 whatever the phase.
  machine().set_float("Speed", 0.5f);
  run(0.1f);
  EXPECT_NEAR(about(joint("/Figure/hip/knee").local_rotation(), 0), 30, 0.5f) << "half the bend";

  machine().set_bool("Go", true);
  run(0.2f);  // halfway through the 0.4 s blend into Walk
  ASSERT_TRUE(machine().in_transition());
  const float blended = about(joint("/Figure/hip").local_rotation(), 0);
  // Walk alone would have the hip near 36 degrees about x at this point, and half of that is about
  // 18. Stand still turns it about z, so the blend has no simple exact angle and only a range is
  // checked.
  EXPECT_GT(blended, 5);
  EXPECT_LT(blended, 40);
  run(0.2f);  // Walk 0.4 s in, blend over: phase 0.4 of the swing
  EXPECT_FALSE(machine().in_transition());
  // Phase 0.4 of the 2 s swing is 0.8 s, and 0.8 of the way to the key of 90 degrees is 72.
  EXPECT_NEAR(about(joint("/Figure/hip").local_rotation(), 0), 72, 0.5f);
}

// The 0.6 s outlasts the 0.4 s blend, so Walk alone is turning the hip when the machine is
// switched off.
TEST_F(PosedFigureTest, ADisabledMachineLeavesTheJointsToWhateverMovesThem) {
  with_machine();
  machine().set_bool("Go", true);
  run(0.6f);
  machine().set_enabled(false);
  joint("/Figure/hip").set_local_rotation(quat(1, 0, 0, 0));  // a rag doll's hand
  run(0.3f);
  // The rotation set from outside is still there after 0.3 s, so the figure neither held its last
  // pose nor fell back to a clip of its own.
  EXPECT_NEAR(about(joint("/Figure/hip").local_rotation(), 0), 0, 1e-3f);
  machine().set_enabled(true);
  run(0.1f);
  // Only the size of the angle matters here: the hip has left the rotation given to it, so posing
  // has resumed.
  EXPECT_GT(std::abs(about(joint("/Figure/hip").local_rotation(), 0)), 5) << "posed again";
}
// The clip's time is the elapsed time multiplied by speed. At 0.6 s the flap is a fifth of the way
// back from 40 to 0, hence 32, and 1.6 s wraps to the same point.
TEST_F(PosedFigureTest, WithoutAMachineItLoopsItsOwnClip) {
  figure(
      R"({"type": "PosedFigure", "fields": {"pose": "assets/figure.json", "clip": "flap", "speed": 2}})");
  run(0.3f);  // 0.6 s of a 1 s clip
  EXPECT_NEAR(about(joint("/Figure/hip").local_rotation(), 2), 32, 0.5f);
  run(0.5f);  // 1.6 s: looped
  EXPECT_NEAR(about(joint("/Figure/hip").local_rotation(), 2), 32, 0.5f);
  // Both joints of the file, hip and knee, found their objects.
  EXPECT_EQ(engine->find("/Figure")->get_component<PosedFigure>()->bound_joints(), 2u);
}

// Builds its own scene because the shared one has an object for every joint. The report must
// already be there after loading, before a frame has run, and must not keep the hip from moving:
// 0.2 s of the 0.5 s rise to 40 degrees is 16.
TEST_F(PosedFigureTest, AJointWithoutAnObjectIsReportedAndTheRestArePosed) {
  data.write("assets/figure.json", kPoses);
  load("scenes/part.json", R"({"objects": [{"name": "Figure", "components": [
    {"type": "PosedFigure", "fields": {"pose": "assets/figure.json", "clip": "flap"}}],
    "children": [{"name": "hip"}]}]})");
  EXPECT_EQ(log.count("PosedFigure on \"/Figure\": no object for joint \"knee\""), 1);
  run(0.2f);
  EXPECT_NEAR(about(joint("/Figure/hip").local_rotation(), 2), 16, 0.5f);
}

// The pose parser's message is passed on whole, after the object, the field and the file. No frame
// has to run for the failure to show.
TEST_F(PosedFigureTest, AnUnreadablePoseFileStopsTheGame) {
  data.write("assets/figure.json", R"({"joints": []})");
  load("scenes/bad.json", R"({"objects": [{"name": "Figure", "components": [
    {"type": "PosedFigure", "fields": {"pose": "assets/figure.json"}}]}]})");
  EXPECT_EQ(engine->failure(),
            "\"/Figure\": field \"PosedFigure.pose\": assets/figure.json: joints: a figure needs a "
            "joint");
}

}  // namespace
}  // namespace wf::animation::test
