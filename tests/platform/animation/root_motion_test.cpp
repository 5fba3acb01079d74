// Root motion: the clips' velocity and turn rate move the object, through its
// motion receiver when it has one.
#include <gtest/gtest.h>

#include "animation_scene.h"
#include "wf/core/math.h"
#include "wf/core/motion_receiver.h"

namespace wf::animation::test {
namespace {

// Stands in for a character controller: takes the motion while enabled and
// moves its object by it, noting how much it was given.
class FakeController : public Component, public MotionReceiver {
 public:
  WF_COMPONENT_TYPE(FakeController)
  bool receive_root_motion(vec3 offset) override {
    // Returning false hands the motion back, and the machine then moves the transform itself. It
    // must come before any change, or the object would move twice.
    if (!enabled()) return false;
    received += offset;
    transform().set_position(transform().position() + offset);
    return true;
  }
  // The sum of all accepted offsets, in world axes, so tests can tell motion that came through
  // here from motion applied to the transform.
  vec3 received{0, 0, 0};
};
// There are no fields or entry points to expose, but the component type still has to define this.
void FakeController::describe(TypeBuilder<FakeController>&) {}
WF_REGISTER_COMPONENT(FakeController);

// Each motion row is scaled by the product of the parameters in its times list, a bool counting as
// 0 or 1, and the rows add up. With Speed 1 and Run set that is 1.5 + 2.5 = 4 units a second along
// z. The turn is in degrees a second. Stand has no rows and so stays put.
constexpr const char* kWalker = R"({
  "parameters": [{"name": "Speed", "type": "float"}, {"name": "Run", "type": "bool"},
                 {"name": "Turn", "type": "float"}, {"name": "Stop", "type": "bool"}],
  "states": [{"name": "Walk", "clip": {"name": "walk", "length": 1, "loop": true},
              "motion": [{"velocity": [0, 0, 1.5], "times": ["Speed"]},
                         {"velocity": [0, 0, 2.5], "times": ["Speed", "Run"]},
                         {"turn": 90, "times": ["Turn"]}]},
             {"name": "Stand", "clip": {"name": "stand", "length": 1, "loop": true}}],
  "transitions": [{"from": "Walk", "to": "Stand", "duration": 1,
                   "conditions": [{"parameter": "Stop"}]}]})";

// Starts with a comma because it continues the actor's list of components.
constexpr const char* kWithController = R"(, {"type": "FakeController"})";

class RootMotion : public AnimationScene {
 protected:
  Object& actor_object() { return *engine->find("/Actor"); }
  vec3 position() { return actor_object().transform().position(); }
};

// The clip's velocity is along the object's own z. With the object turned 90 degrees about y that
// is world +x, so all 1.5 units must appear in x and none in z. The receiver must get the offset
// already turned into world axes.
TEST_F(RootMotion, MovesThroughTheControllerInTheObjectsFrame) {
  AnimationStateMachine& m = actor(kWalker, kWithController);
  actor_object().transform().set_rotation(euler_degrees({0, 90, 0}));  // forward is +x
  m.set_float("Speed", 1);
  run(1);
  const FakeController& controller = *actor_object().get_component<FakeController>();
  EXPECT_NEAR(controller.received.x, 1.5f, 1e-4);
  EXPECT_NEAR(position().x, 1.5f, 1e-4);
  EXPECT_NEAR(position().z, 0, 1e-4);
}

struct ScaleCase {
  float speed;
  bool run;
  float expected;  // units after one second
};

class MotionScale : public RootMotion, public ::testing::WithParamInterface<ScaleCase> {};

// The object is not turned, so its own z is the world's z and the distance can be read from the
// position directly.
TEST_P(MotionScale, FollowsTheParameters) {
  AnimationStateMachine& m = actor(kWalker, kWithController);
  m.set_float("Speed", GetParam().speed);
  m.set_bool("Run", GetParam().run);
  run(1);
  EXPECT_NEAR(position().z, GetParam().expected, 1e-4);
}

// A negative Speed walks backwards: -0.5 * 1.5 = -0.75. With Speed 0.5 and Run set the rows give
// 0.75 + 1.25 = 2. At Speed 0 the clip still plays but moves nothing.
INSTANTIATE_TEST_SUITE_P(Speeds, MotionScale,
                         ::testing::Values(ScaleCase{0, false, 0}, ScaleCase{1, false, 1.5f},
                                           ScaleCase{1, true, 4.0f},
                                           ScaleCase{-0.5f, false, -0.75f},
                                           ScaleCase{0.5f, true, 2.0f}));

// Without a receiver the turn goes to the transform. A Turn of 1 at 90 degrees a second makes 90
// in the one second.
TEST_F(RootMotion, TurnsAboutTheObjectsUpAxis) {
  AnimationStateMachine& m = actor(kWalker);
  m.set_float("Turn", 1);
  run(1);
  EXPECT_NEAR(actor_object().transform().euler_degrees().y, 90, 1e-2);
}

// State time reads 2 for a clip of length 1, so it counts on across loops and does not wrap. The
// last position is 3.0 and not 4.5: the second spent switched off is lost, not made up when motion
// resumes.
TEST_F(RootMotion, StopsWhenSwitchedOffAndResumesWhenOn) {
  AnimationStateMachine& m = actor(kWalker, kWithController);
  m.set_float("Speed", 1);
  run(1);
  m.set_root_motion(false);
  run(1);
  EXPECT_NEAR(position().z, 1.5f, 1e-4);
  EXPECT_NEAR(m.state_time(), 2.0f, 1e-4) << "the clip goes on playing";
  m.set_root_motion(true);
  run(1);
  EXPECT_NEAR(position().z, 3.0f, 1e-4);
}

// The position still advances by 1.5 while received stays zero, so the machine itself moved the
// object after the receiver returned false.
TEST_F(RootMotion, MovesTheTransformWhenTheControllerDeclines) {
  AnimationStateMachine& m = actor(kWalker, kWithController);
  FakeController& controller = *actor_object().get_component<FakeController>();
  controller.set_enabled(false);
  m.set_float("Speed", 1);
  run(1);
  EXPECT_NEAR(position().z, 1.5f, 1e-4);
  EXPECT_EQ(controller.received, vec3(0));
}

// The clip covers 2 * 0.5 = 1 unit on each axis and then stops, though time runs on to 2 s. The
// state does not end with its clip, since no transition leads out of it. A row without times
// applies at full strength.
TEST_F(RootMotion, AClipThatDoesNotLoopMovesOnlyWhileItPlays) {
  AnimationStateMachine& m = actor(R"({
    "states": [{"name": "Vault", "clip": {"name": "vault", "length": 0.5},
                "motion": [{"velocity": [0, 2, 2]}]}]})");
  run(2);
  EXPECT_NEAR(position().y, 1.0f, 1e-4);
  EXPECT_NEAR(position().z, 1.0f, 1e-4);
  EXPECT_EQ(m.state(), "Vault");
}

// The first second of walking puts the object at 1.5. Motion then fades with the blend, so the
// next second adds more than nothing but less than a full 1.5.
TEST_F(RootMotion, ABlendMovesBetweenItsTwoStates) {
  AnimationStateMachine& m = actor(kWalker);
  m.set_float("Speed", 1);
  run(1);
  m.set_bool("Stop", true);
  run(1);  // walking at 1.5 blends to standing over the second
  const float during = position().z - 1.5f;
  EXPECT_GT(during, 0.0f);
  EXPECT_LT(during, 1.5f);
  run(1);
  // The third second must add nothing: a state that has been blended out may not go on moving the
  // object.
  EXPECT_FLOAT_EQ(position().z - 1.5f, during) << "standing, once the blend is over";
}

// One second of game time plays two seconds of the clip. Both the distance, 2 * 1.5 = 3, and
// state_time follow the clip's time, not the game's.
TEST_F(RootMotion, SpeedScalesPlaybackAndMotion) {
  AnimationStateMachine& m = actor(kWalker);
  m.speed = 2;
  m.set_float("Speed", 1);
  run(1);
  EXPECT_NEAR(position().z, 3.0f, 1e-4);
  EXPECT_NEAR(m.state_time(), 2.0f, 1e-4);
}

}  // namespace
}  // namespace wf::animation::test
