// Transitions: triggers, exit times, conditions, any-state transitions and blends.
#include <gtest/gtest.h>

#include <string>

#include "animation_scene.h"

namespace wf::animation::test {
namespace {

using Transitions = AnimationScene;

// Idle and Wave hand over to each other on the same trigger: a trigger that
// were not cleared by the first transition would bounce straight back.
constexpr const char* kPingPong = R"({
  "parameters": [{"name": "Go", "type": "trigger"}, {"name": "Back", "type": "bool"}],
  "start": "Rest",
  "states": [{"name": "Idle", "clip": {"name": "idle", "length": 1, "loop": true}},
             {"name": "Wave", "clip": {"name": "wave", "length": 1, "loop": true}},
             {"name": "Rest", "clip": {"name": "rest", "length": 1, "loop": true}}],
  "transitions": [{"from": "Idle", "to": "Wave", "conditions": [{"parameter": "Go"}]},
                  {"from": "Wave", "to": "Idle", "conditions": [{"parameter": "Go"}]},
                  {"from": "Rest", "to": "Idle", "conditions": [{"parameter": "Back"}]}]})";

TEST_F(Transitions, ATriggerFiresOneTransitionAndClears) {
  AnimationStateMachine& m = actor(kPingPong);
  // Rest has only the Back transition, so Back must bring the machine into the Idle and Wave pair
  // before Go can do anything.
  m.set_bool("Back", true);
  frames(1);
  ASSERT_EQ(m.state(), "Idle");
  m.set_trigger("Go");
  frames(1);
  EXPECT_EQ(m.state(), "Wave");
  EXPECT_FALSE(m.get_bool("Go"));
  // The odd number of frames matters: a trigger left set would take the machine to Idle, Wave and
  // Idle again and fail the check, while two frames would end back in Wave and hide it.
  frames(3);
  EXPECT_EQ(m.state(), "Wave");
}

TEST_F(Transitions, ATriggerNoTransitionUsesStaysSetUntilOneDoesOrItIsReset) {
  AnimationStateMachine& m = actor(kPingPong);
  m.set_trigger("Go");
  frames(5);
  EXPECT_EQ(m.state(), "Rest");
  EXPECT_TRUE(m.get_bool("Go"));
  m.set_bool("Back", true);
  frames(1);  // Rest -> Idle
  frames(1);  // the waiting trigger takes Idle -> Wave
  EXPECT_EQ(m.state(), "Wave");
  EXPECT_FALSE(m.get_bool("Go"));

  // Wave to Idle would take this trigger on the next frame. The reset comes before any frame runs,
  // so no check gets to see it.
  m.set_trigger("Go");
  m.reset_trigger("Go");
  frames(2);
  EXPECT_EQ(m.state(), "Wave");
}

// One row for a transition out of a one-second clip. An exit time of 1.5 is reached after 1.5 s,
// half way through the second loop, so seconds and clip lengths agree in each row.
struct ExitCase {
  const char* name;
  bool loop;
  float exit_time;
  bool condition;      // the transition also tests "Ready"
  float seconds;       // played before the check
  const char* expect;  // state after
};

class ExitTime : public AnimationScene, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(ExitTime, WaitsForTheClip) {
  const ExitCase c = GetParam();
  // The fragment starts with a comma because it is pasted straight after the exit time's number.
  // Ready defaults to true, so in the row with a condition only the exit time can hold the machine
  // in Attack.
  const std::string conditions = c.condition ? R"(, "conditions": [{"parameter": "Ready"}])" : "";
  // No start state is named, and the checks rely on the machine beginning in Attack, the first in
  // the list.
  AnimationStateMachine& m = actor(R"({
    "parameters": [{"name": "Ready", "type": "bool", "default": true}],
    "states": [{"name": "Attack", "clip": {"name": "attack", "length": 1, "loop": )" +
                                   std::string(c.loop ? "true" : "false") + R"(}},
               {"name": "Idle", "clip": {"name": "idle", "length": 1}}],
    "transitions": [{"from": "Attack", "to": "Idle", "exit_time": )" +
                                   std::to_string(c.exit_time) + conditions + "}]}");
  // Playing 1.0 s is not enough for an exit time of 1: the last frame's check still saw less than
  // a full second. With 1.1 s, later frames start past that point and the machine goes to Idle.
  run(c.seconds);
  EXPECT_EQ(m.state(), c.expect);
}

// Checks run at the start of a frame, against the time played so far.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExitTime,
    ::testing::Values(ExitCase{"before the end", false, 1.0f, false, 1.0f, "Attack"},
                      ExitCase{"at the end", false, 1.0f, false, 1.1f, "Idle"},
                      ExitCase{"part way", false, 0.5f, false, 0.6f, "Idle"},
                      ExitCase{"condition held early", false, 1.0f, true, 0.5f, "Attack"},
                      ExitCase{"second loop", true, 1.5f, false, 1.4f, "Attack"},
                      ExitCase{"after one and a half", true, 1.5f, false, 1.6f, "Idle"}),
    [](const auto& info) {
      // GoogleTest allows no spaces in the name of a parameterised case, so "at the end" becomes
      // at_the_end. The names must also stay unique within the suite.
      std::string name = info.param.name;
      for (char& ch : name) {
        if (ch == ' ') ch = '_';
      }
      return name;
    });

TEST_F(Transitions, ExitTimeWithAFalseConditionWaitsForTheCondition) {
  AnimationStateMachine& m = actor(R"({
    "parameters": [{"name": "Ready", "type": "bool"}],
    "states": [{"name": "Attack", "clip": {"name": "attack", "length": 0.5}},
               {"name": "Idle", "clip": {"name": "idle", "length": 1}}],
    "transitions": [{"from": "Attack", "to": "Idle", "exit_time": 1,
                     "conditions": [{"parameter": "Ready"}]}]})");
  // Two seconds are four lengths of the 0.5 s clip, so the exit time has long passed and only
  // Ready, still false, keeps the machine in Attack. An exit time once passed stays met, so a
  // single frame is enough after Ready turns true.
  run(2);
  EXPECT_EQ(m.state(), "Attack");
  m.set_bool("Ready", true);
  frames(1);
  EXPECT_EQ(m.state(), "Idle");
}

struct ConditionCase {
  const char* type;
  const char* test;
  const char* value;  // JSON, or empty
  const char* set;    // what the parameter is set to: a number or true/false
  bool fires;
};

class Conditions : public AnimationScene, public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(Conditions, TestTheParameter) {
  const ConditionCase c = GetParam();
  const std::string value = *c.value != 0 ? std::string(R"(, "value": )") + c.value : "";
  AnimationStateMachine& m = actor(std::string(R"({
    "parameters": [{"name": "P", "type": ")") +
                                   c.type + R"("}],
    "states": [{"name": "A", "clip": {"name": "a", "length": 1, "loop": true}},
               {"name": "B", "clip": {"name": "b", "length": 1, "loop": true}}],
    "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "P", "test": ")" +
                                   c.test + "\"" + value + "}]}]}");
  const std::string type = c.type;
  const std::string set = c.set;
  // Exactly one of these runs, because each setter belongs to one parameter type; for a bool, any
  // text but "true" sets false.
  if (type == "float") m.set_float("P", std::stof(set));
  if (type == "int") m.set_integer("P", std::stoi(set));
  if (type == "bool") m.set_bool("P", set == "true");
  frames(1);
  EXPECT_EQ(m.state(), c.fires ? "B" : "A")
      << c.type << " " << c.test << " " << c.value << " with " << c.set;
}

// Greater and less are strict: 0.1 against 0.1 fires neither. The limit comes through the JSON and
// the set value through stof, so those rows also need both to give the same number.
INSTANTIATE_TEST_SUITE_P(Tests, Conditions,
                         ::testing::Values(ConditionCase{"float", "greater", "0.1", "0.2", true},
                                           ConditionCase{"float", "greater", "0.1", "0.1", false},
                                           ConditionCase{"float", "less", "0.1", "0.05", true},
                                           ConditionCase{"float", "less", "0.1", "0.1", false},
                                           ConditionCase{"int", "equals", "2", "2", true},
                                           ConditionCase{"int", "equals", "2", "1", false},
                                           ConditionCase{"int", "not_equal", "2", "1", true},
                                           ConditionCase{"int", "greater", "1", "1", false},
                                           ConditionCase{"int", "less", "1", "0", true},
                                           ConditionCase{"bool", "true", "", "true", true},
                                           ConditionCase{"bool", "false", "", "true", false},
                                           ConditionCase{"bool", "false", "", "false", true}));

constexpr const char* kAnyState = R"({
  "parameters": [{"name": "Hit", "type": "bool"}, {"name": "Walk", "type": "bool"}],
  "states": [{"name": "Idle", "clip": {"name": "idle", "length": 1, "loop": true}},
             {"name": "Walk", "clip": {"name": "walk", "length": 1, "loop": true}},
             {"name": "Flinch", "clip": {"name": "flinch", "length": 1, "loop": true}}],
  "transitions": [{"from": "Idle", "to": "Walk", "conditions": [{"parameter": "Walk"}]},
                  {"from": "any", "to": "Flinch", "conditions": [{"parameter": "Hit"}]}]})";

TEST_F(Transitions, AnyStateTransitionsComeFirstAndDoNotRestartTheirTarget) {
  AnimationStateMachine& m = actor(kAnyState);
  m.set_bool("Walk", true);
  m.set_bool("Hit", true);
  // Both conditions hold in this one frame, and Idle to Walk is listed first, so going by list
  // order alone would end in Walk.
  frames(1, 0.1f);
  EXPECT_EQ(m.state(), "Flinch");
  // Hit is still true and would match again from Flinch. The time reads 0.1 + 0.5 = 0.6 s only if
  // the state was entered once, as entering it again would start its time over.
  run(0.5f);
  EXPECT_EQ(m.state(), "Flinch");
  EXPECT_NEAR(m.state_time(), 0.6f, 1e-4) << "the held condition does not re-enter the state";
}

TEST_F(Transitions, ABlendLastsItsDuration) {
  AnimationStateMachine& m = actor(R"({
    "parameters": [{"name": "Go", "type": "trigger"}],
    "states": [{"name": "A", "clip": {"name": "a", "length": 1, "loop": true}},
               {"name": "B", "clip": {"name": "b", "length": 1, "loop": true}}],
    "transitions": [{"from": "A", "to": "B", "duration": 0.5, "conditions": [{"parameter": "Go"}]}]})");
  m.set_trigger("Go");
  // The state is the target from the first frame of the blend, and that frame already counts:
  // after four frames, 0.4 s, the blend still runs, and the fifth brings it to 0.5 s and ends it.
  frames(1, 0.1f);
  EXPECT_EQ(m.state(), "B");
  EXPECT_TRUE(m.in_transition());
  frames(3, 0.1f);
  EXPECT_TRUE(m.in_transition());
  frames(1, 0.1f);
  EXPECT_FALSE(m.in_transition());
}

TEST_F(Transitions, ADisabledMachineStandsStill) {
  AnimationStateMachine& m = actor(kPingPong);
  run(0.5f);
  m.set_enabled(false);
  // The parameter is stored while the machine is disabled, but no transition is taken and no time
  // is added. Once enabled again, the machine acts on the stored value in its first frame.
  m.set_bool("Back", true);
  run(1.0f);
  EXPECT_EQ(m.state(), "Rest");
  EXPECT_NEAR(m.state_time(), 0.5f, 1e-4);
  m.set_enabled(true);
  frames(1);
  EXPECT_EQ(m.state(), "Idle");
}

}  // namespace
}  // namespace wf::animation::test
