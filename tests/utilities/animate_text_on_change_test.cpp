// A label's text changes cue its object's animation once per physics step.
#include "utilities/animate_text_on_change.h"

#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "wf/animation/state_machine.h"
#include "wf/ui/canvas.h"

namespace game {
namespace {

// Each "Go" moves one state along, so the state tells how many cues came.
constexpr const char* kSteps = R"({
  "parameters": [{"name": "Go", "type": "trigger"}],
  "states": [{"name": "Still", "clip": {"name": "still", "length": 1, "loop": true}},
             {"name": "Once", "clip": {"name": "pop", "length": 1, "loop": true}},
             {"name": "Twice", "clip": {"name": "pop", "length": 1, "loop": true}}],
  "transitions": [{"from": "Still", "to": "Once", "conditions": [{"parameter": "Go"}]},
                  {"from": "Once", "to": "Twice", "conditions": [{"parameter": "Go"}]}]})";

class AnimateTextOnChangeTest : public wf::test::EngineFixture {
 protected:
  void SetUp() override {
    start_engine();
    data.write("assets/pop.json", kSteps);
    load("scenes/score.json", R"({"objects": [{"name": "Score", "components": [
      {"type": "Label", "fields": {"text": "0"}},
      {"type": "AnimationStateMachine", "fields": {"controller": "assets/pop.json"}},
      {"type": "AnimateTextOnChange"}]}]})");
    wf::Object& score = *engine->find("/Score");
    label = score.get_component<wf::ui::Label>();
    machine = score.get_component<wf::animation::AnimationStateMachine>();
  }
  // One frame holding exactly one physics step.
  void step() { frames(1, engine->time().fixed_delta()); }

  wf::ui::Label* label = nullptr;
  wf::animation::AnimationStateMachine* machine = nullptr;
};

TEST_F(AnimateTextOnChangeTest, TheStartingTextNeverCues) {
  label->text = "5";  // before the start step: this is the text it starts with
  for (int i = 0; i < 5; ++i) step();
  EXPECT_EQ(machine->state(), "Still");
}

TEST_F(AnimateTextOnChangeTest, ChangesBetweenTwoStepsCueOnce) {
  step();
  label->text = "1";
  label->text = "2";
  step();
  EXPECT_EQ(machine->state(), "Once");
  step();
  step();
  EXPECT_EQ(machine->state(), "Once");
  label->text = "3";
  step();
  EXPECT_EQ(machine->state(), "Twice");
}

TEST_F(AnimateTextOnChangeTest, ATextChangedAndChangedBackBetweenStepsCuesNothing) {
  step();
  label->text = "9";
  label->text = "0";
  step();
  step();
  EXPECT_EQ(machine->state(), "Still");
  EXPECT_FALSE(machine->get_bool("Go"));
}

}  // namespace
}  // namespace game
