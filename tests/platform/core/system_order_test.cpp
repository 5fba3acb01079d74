// Systems run at their documented places in the frame, in rank order at
// every place, whatever order their modules registered in; every engine
// starts with every registered system, reached as engine.system<T>().
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "wf/core/engine.h"

namespace wf {
namespace {

using ::testing::ElementsAre;

// Recorder and StepProbe append to this one list, built on the first call. It belongs to no
// engine, so entries stay until a test clears them.
std::vector<std::string>& events() {
  static std::vector<std::string> list;
  return list;
}

// Notes the label and the place for each hook the engine calls, so a system labelled "early" adds
// "early.render" when it renders.
class Recorder : public System {
 public:
  explicit Recorder(std::string label) : label_(std::move(label)) {}
  void physics_step(float) override { note("physics_step"); }
  void animate(float) override { note("animate"); }
  void after_update(float) override { note("after_update"); }
  void gui() override { note("gui"); }
  void render() override { note("render"); }
  void end_of_frame() override { note("end_of_frame"); }

 private:
  void note(const char* place) { events().push_back(label_ + "." + place); }
  std::string label_;
};

// Registered late-ranked first, to show that the rank decides.
class LateSystem : public Recorder {
 public:
  LateSystem() : Recorder("late") {}
};
class EarlySystem : public Recorder {
 public:
  // Keeps the address of the engine it was built with, so that a test can compare it with the
  // engine it asked.
  explicit EarlySystem(Engine& engine) : Recorder("early"), engine_(&engine) {}
  Engine* engine_;
};
// The higher rank is registered first: if registration order decided, "late" would come before
// "early" in the expected list.
WF_REGISTER_SYSTEM(LateSystem, 90'002);
WF_REGISTER_SYSTEM(EarlySystem, 90'001);

// Records the component steps between the systems' places.
class StepProbe : public Component {
 public:
  WF_COMPONENT_TYPE(StepProbe)
  void on_update() override { events().push_back("component.update"); }
  void on_after_update() override { events().push_back("component.after_update"); }
  void on_gui() override { events().push_back("component.gui"); }
  void on_destroy() override { events().push_back("component.destroy"); }
};
void StepProbe::describe(TypeBuilder<StepProbe>&) {}
WF_REGISTER_COMPONENT(StepProbe);

// The object is destroyed before the recorded frame, yet its component still gets that frame's
// update, after_update and gui. Its destroy step comes after the systems' render and before their
// end_of_frame.
TEST(Systems, RunAtTheirPlacesInRankOrder) {
  Engine engine{EngineConfig{}};
  Object& probe = engine.create_object("Probe");
  probe.add_component<StepProbe>();
  engine.frame(0);  // start steps
  engine.destroy(probe);
  // Drops what the first frame noted, so the list compared below holds one frame only.
  events().clear();
  engine.frame(0.02f);
  EXPECT_THAT(
      events(),
      ElementsAre("early.physics_step", "late.physics_step", "component.update", "early.animate",
                  "late.animate", "component.after_update", "early.after_update",
                  "late.after_update", "component.gui", "early.gui", "late.gui", "early.render",
                  "late.render", "component.destroy", "early.end_of_frame", "late.end_of_frame"));
}

TEST(Systems, EveryEngineStartsWithEachRegisteredSystemGivenItsEngine) {
  Engine engine{EngineConfig{}};
  EXPECT_EQ(engine.system<EarlySystem>().engine_, &engine);
  // Two lookups must give the same object, not a new one per call.
  EXPECT_EQ(&engine.system<EarlySystem>(), &engine.system<EarlySystem>());
  // The two types are unrelated as pointers, so both go to their common base before the addresses
  // are compared.
  EXPECT_NE(static_cast<System*>(&engine.system<LateSystem>()),
            static_cast<System*>(&engine.system<EarlySystem>()));
}

}  // namespace
}  // namespace wf
