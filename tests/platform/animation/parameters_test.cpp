// Parameters of the state machine: damping, kinds and unknown names.
#include <gtest/gtest.h>

#include <cmath>

#include "animation_scene.h"

namespace wf::animation::test {
namespace {

// One parameter of each kind. The float and int defaults are not zero, so a value taken from the
// file cannot be mistaken for the 0 that an unknown name reads as. There are no transitions, so no
// trigger is used up by one.
constexpr const char* kController = R"({
  "parameters": [{"name": "mouseX", "type": "float", "default": 1},
                 {"name": "SwingCount", "type": "int", "default": 2},
                 {"name": "Run", "type": "bool"},
                 {"name": "Go", "type": "trigger"}],
  "states": [{"name": "Idle", "clip": {"name": "idle", "length": 1, "loop": true}}]})";

using Parameters = AnimationScene;

// The case makes steps calls of step seconds each, so 0.02 taken 15 times covers 0.3 s.
struct DampCase {
  float damp_time;
  float step;
  int steps;
};

// The scene fixture is already a gtest fixture, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class DampedFloat : public AnimationScene, public ::testing::WithParamInterface<DampCase> {};

// After one damp time the gap of 4 is down to 4/e, about 1.47, so the value is near 3.53.
TEST_P(DampedFloat, ClosesTheGapByOneOverEPerDampTime) {
  AnimationStateMachine& m = actor(kController);
  const DampCase c = GetParam();
  // From 1 toward 5: the gap of 4 shrinks by exp(-elapsed / damp time).
  for (int i = 0; i < c.steps; ++i) m.set_float("mouseX", 5, c.damp_time, c.step);
  const float elapsed = c.step * static_cast<float>(c.steps);
  // The tolerance leaves room for float rounding that builds up over as many as 100 calls.
  EXPECT_NEAR(m.get_float("mouseX"), 5 - 4 * std::exp(-elapsed / c.damp_time), 1e-4);
}

// The fourth case spans ten damp times and ends within 0.0002 of the target; the last spans a
// hundredth of one and hardly leaves 1, reaching about 1.04.
INSTANTIATE_TEST_SUITE_P(Steps, DampedFloat,
                         ::testing::Values(DampCase{0.3f, 0.02f, 15},   // one damp time
                                           DampCase{0.3f, 0.02f, 45},   // three
                                           DampCase{0.3f, 0.3f, 1},     // one long step
                                           DampCase{0.1f, 0.01f, 100},  // close to the target
                                           DampCase{2.0f, 0.02f, 1}));

// Ten steps of 0.02 and one of 0.2 cover the same time and must land on the same value, about
// -0.95. A plain step of gap * step / damp time would fail this.
TEST_F(Parameters, DampingDoesNotDependOnTheStepLength) {
  AnimationStateMachine& m = actor(kController);
  for (int i = 0; i < 10; ++i) m.set_float("mouseX", -3, 0.3f, 0.02f);
  const float fine = m.get_float("mouseX");
  // Without a damp time the value is set at once, which puts it back at the default of 1 so that
  // both runs start alike.
  m.set_float("mouseX", 1);
  m.set_float("mouseX", -3, 0.3f, 0.2f);
  EXPECT_NEAR(m.get_float("mouseX"), fine, 1e-5);
}

TEST_F(Parameters, NoDampTimeSetsAtOnceAndDefaultsComeFromTheFile) {
  AnimationStateMachine& m = actor(kController);
  EXPECT_FLOAT_EQ(m.get_float("mouseX"), 1);
  EXPECT_EQ(m.get_integer("SwingCount"), 2);
  // A damp time of zero cannot go through the exponential, which divides by it; the target must be
  // reached in this one call.
  m.set_float("mouseX", 7, 0, 0.02f);
  EXPECT_FLOAT_EQ(m.get_float("mouseX"), 7);
}

// Each setter is used on the other kind. No frame runs in between, so only these calls can change
// the values.
TEST_F(Parameters, BoolsAndTriggersAreInterchangeable) {
  AnimationStateMachine& m = actor(kController);
  m.set_trigger("Run");
  EXPECT_TRUE(m.get_bool("Run"));
  m.set_bool("Go", true);
  EXPECT_TRUE(m.get_bool("Go"));
  m.reset_trigger("Go");
  EXPECT_FALSE(m.get_bool("Go"));
}

TEST_F(Parameters, UnknownNamesAndWrongKindsAreLoggedOnceAndChangeNothing) {
  AnimationStateMachine& m = actor(kController);
  // Drops anything logged while the actor was made, so the counts below belong to the calls in the
  // loop.
  log.clear();
  for (int i = 0; i < 3; ++i) {
    m.set_float("Speed", 1);
    m.set_integer("mouseX", 4);
  }
  EXPECT_EQ(log.count("\"/Actor\": the animation controller has no parameter \"Speed\""), 1);
  EXPECT_EQ(log.count("\"/Actor\": animation parameter \"mouseX\" is not an int"), 1);
  // The int 4 is not converted for the float parameter, which keeps its default of 1. Reading the
  // unknown name gives 0.
  EXPECT_FLOAT_EQ(m.get_float("mouseX"), 1);
  EXPECT_FLOAT_EQ(m.get_float("Speed"), 0);
}

}  // namespace
}  // namespace wf::animation::test
