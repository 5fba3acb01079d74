// The order in which the engine calls component handlers, and which
// handlers run when objects and components are switched off.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "wf/core/engine.h"
#include "wf/core/log.h"

namespace wf {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Attaches probes that append "label:handler" to this shared static list, advances the engine
// frame by frame and compares the list with the expected order. The fixture empties the list
// before each test, and take() empties it on reading, so a check sees only what happened since the
// previous one. Most frames last exactly one fixed step, which puts at most one physics entry per
// probe in each. The parameterised test uses shorter frames instead and counts steps under several
// time scales.
std::vector<std::string>& events() {
  static std::vector<std::string> list;
  return list;
}

// The label the next probe takes: create and enable run inside
// add_component, before a caller could set the field.
std::string& next_label() {
  static std::string label = "probe";
  return label;
}

// Records "label:handler" for every handler the engine calls.
class LifecycleProbe : public Component {
 public:
  WF_COMPONENT_TYPE(LifecycleProbe)
  std::string label = std::exchange(next_label(), "probe");
  int physics_steps = 0;
  float physics_delta = 0;

  void on_create() override { record("create"); }
  void on_enable() override { record("enable"); }
  void on_start() override { record("start"); }
  void on_update() override { record("update"); }
  void on_physics_step() override {
    ++physics_steps;
    // Inside a physics step delta() is expected to be the fixed 0.02, even when the frame itself
    // lasts 1/60 s.
    physics_delta = engine().time().delta();
    record("physics");
  }
  void on_after_update() override { record("after"); }
  void on_disable() override { record("disable"); }
  void on_destroy() override { record("destroy"); }

 private:
  void record(const char* handler) const { events().push_back(label + ":" + handler); }
};
void LifecycleProbe::describe(TypeBuilder<LifecycleProbe>& t) {
  t.field("label", &LifecycleProbe::label);
}
WF_REGISTER_COMPONENT(LifecycleProbe);

// Throws in every update it gets, so the number of log lines tells how many updates were tried.
class LifecycleThrower : public Component {
 public:
  WF_COMPONENT_TYPE(LifecycleThrower)
  void on_update() override { throw std::runtime_error("boom"); }
};
void LifecycleThrower::describe(TypeBuilder<LifecycleThrower>&) {}
WF_REGISTER_COMPONENT(LifecycleThrower);

class Lifecycle : public ::testing::Test {
 protected:
  Lifecycle() { events().clear(); }

  // Sets the label before the component is constructed. The new probe takes it and puts "probe"
  // back, so a later probe added without this helper does not inherit it.
  LifecycleProbe& probe(Object& object, std::string label) {
    next_label() = std::move(label);
    return object.add_component<LifecycleProbe>();
  }
  // Returns and forgets what was recorded so far.
  static std::vector<std::string> take() { return std::exchange(events(), {}); }
  // The recorded events of one label, in order; forgets all of them.
  static std::vector<std::string> take_of(const std::string& label) {
    std::vector<std::string> mine;
    for (const std::string& e : take()) {
      // The colon keeps label "a" from also matching "after-thrower:start".
      if (e.starts_with(label + ":")) mine.push_back(e);
    }
    return mine;
  }

  Engine engine{EngineConfig{}};
};

// One physics step per frame: frames of exactly the fixed step.
constexpr float kStep = 0.02f;

TEST_F(Lifecycle, HandlersRunInOrderAndStartOnlyOnce) {
  Object& o = engine.create_object("A");
  probe(o, "a");
  // An object that is already active creates and enables a component at once.
  EXPECT_THAT(take(), ElementsAre("a:create", "a:enable"));

  // The first frame starts it; it has no physics step before its start.
  engine.frame(kStep);
  EXPECT_THAT(take(), ElementsAre("a:start", "a:update", "a:after"));
  engine.frame(kStep);
  EXPECT_THAT(take(), ElementsAre("a:physics", "a:update", "a:after"));

  // Off and on again between two frames: both handlers run at once, and the next frame has a
  // physics step but no second start.
  o.set_active(false);
  o.set_active(true);
  engine.frame(kStep);
  EXPECT_THAT(take(), ElementsAre("a:disable", "a:enable", "a:physics", "a:update", "a:after"));

  // Destruction waits for the end of the next frame. The object still gets that whole frame, then
  // disable before destroy.
  engine.destroy(o);
  EXPECT_THAT(take(), IsEmpty());
  engine.frame(kStep);
  EXPECT_THAT(take(), ElementsAre("a:physics", "a:update", "a:after", "a:disable", "a:destroy"));
}

TEST_F(Lifecycle, InactiveObjectRunsCreationStepOnFirstActivation) {
  Object& parent = engine.create_object("Parent");
  parent.set_active(false);
  Object& child = engine.create_object("Child");
  child.transform().set_parent(&parent.transform());
  probe(parent, "parent");
  probe(child, "child");
  engine.frame(kStep);
  EXPECT_THAT(take(), IsEmpty());
  EXPECT_TRUE(child.active_self());
  EXPECT_FALSE(child.active_in_hierarchy());

  parent.set_active(true);
  // Creation goes object by object, the parent's create and enable before the child's. The frame
  // below goes handler by handler instead: both starts come before either update.
  EXPECT_THAT(take(),
              ElementsAre("parent:create", "parent:enable", "child:create", "child:enable"));
  engine.frame(kStep);
  EXPECT_THAT(take(), ElementsAre("parent:start", "child:start", "parent:update", "child:update",
                                  "parent:after", "child:after"));

  // A second activation enables again, but creates and starts nothing.
  parent.set_active(false);
  parent.set_active(true);
  EXPECT_THAT(take(),
              ElementsAre("parent:disable", "child:disable", "parent:enable", "child:enable"));
}

TEST_F(Lifecycle, DisabledComponentGetsNoFrameHandlers) {
  Object& o = engine.create_object("A");
  LifecycleProbe& a = probe(o, "a");
  probe(o, "b");
  engine.frame(kStep);
  take();

  a.set_enabled(false);
  a.set_enabled(false);  // no second disable step
  engine.frame(kStep);
  engine.frame(kStep);
  EXPECT_THAT(take(), ElementsAre("a:disable", "b:physics", "b:update", "b:after", "b:physics",
                                  "b:update", "b:after"));
  EXPECT_FALSE(a.active_and_enabled());
  EXPECT_TRUE(o.active_in_hierarchy());

  a.set_enabled(true);
  engine.frame(kStep);
  // The component had already started, so it gets a physics step in the very frame after it is
  // enabled again.
  EXPECT_THAT(take_of("a"), ElementsAre("a:enable", "a:physics", "a:update", "a:after"));
}

TEST_F(Lifecycle, ComponentDisabledBeforeItsStartStartsWhenEnabled) {
  Object& o = engine.create_object("A");
  LifecycleProbe& a = probe(o, "a");
  // Switched off before any frame, so its start is still owed. It runs in the first frame after
  // enabling, which therefore has no physics step.
  a.set_enabled(false);
  engine.frame(kStep);
  EXPECT_THAT(take(), ElementsAre("a:create", "a:enable", "a:disable"));
  a.set_enabled(true);
  engine.frame(kStep);
  EXPECT_THAT(take(), ElementsAre("a:enable", "a:start", "a:update", "a:after"));
}

TEST_F(Lifecycle, DeactivatingAnObjectDisablesItsAndItsChildrensComponents) {
  Object& parent = engine.create_object("Parent");
  Object& child = engine.create_object("Child");
  child.transform().set_parent(&parent.transform());
  LifecycleProbe& p = probe(parent, "parent");
  LifecycleProbe& c = probe(child, "child");
  engine.frame(kStep);
  take();

  parent.set_active(false);
  engine.frame(kStep);
  EXPECT_THAT(take(), ElementsAre("parent:disable", "child:disable"));
  // enabled() is the component's own switch and stays on. active_and_enabled() also depends on the
  // object and its ancestors, which is why the parent alone can bring both back.
  EXPECT_TRUE(p.enabled());
  EXPECT_FALSE(p.active_and_enabled());
  EXPECT_FALSE(c.active_and_enabled());

  // The child's own switch does not bring it back while its parent is off.
  child.set_active(false);
  child.set_active(true);
  engine.frame(kStep);
  EXPECT_THAT(take(), IsEmpty());

  parent.set_active(true);
  EXPECT_THAT(take(), ElementsAre("parent:enable", "child:enable"));
}

TEST_F(Lifecycle, FrameRunsPhysicsThenStartsThenUpdatesThenRoutinesThenAfterUpdates) {
  Object& old_object = engine.create_object("Old");
  LifecycleProbe& old_probe = probe(old_object, "old");
  // Starts the old probe early, so that the measured frame shows physics for it but only a start
  // for the new one.
  engine.frame(kStep);
  probe(engine.create_object("New"), "new");
  // The lambda must capture nothing: its closure object dies with this statement while the
  // coroutine lives on. Waiting before the first push means nothing is recorded until a frame
  // resumes it.
  old_probe.start_routine([]() -> Routine {
    for (;;) {
      co_await next_frame();
      events().push_back("routine");
    }
  }());
  take();

  engine.frame(kStep);
  EXPECT_THAT(take(), ElementsAre("old:physics", "new:start", "old:update", "new:update", "routine",
                                  "old:after", "new:after"));
}

// The expected count is scaled time over the fixed step: 1 / 0.02 = 50, 0.5 / 0.02 = 25, and 0
// when time stands still.
struct PhysicsCase {
  float time_scale;
  int expected_steps;
};

class PhysicsStepCount : public Lifecycle, public ::testing::WithParamInterface<PhysicsCase> {};

TEST_P(PhysicsStepCount, FixedStepsOverOneSecondOfFrames) {
  engine.time().set_scale(GetParam().time_scale);
  Object& o = engine.create_object("A");
  LifecycleProbe& a = probe(o, "a");
  // Its zero length adds no time, so the sixty frames below make up the whole second and none of
  // their steps is lost to a probe that has not started.
  engine.frame(0);  // starts the probe
  // A frame lasts about 16.7 ms and a step 20 ms, so at scale 1 the sixty frames reach 50 steps
  // only if leftover time carries over from frame to frame.
  for (int i = 0; i < 60; ++i) engine.frame(1.0f / 60.0f);
  EXPECT_EQ(a.physics_steps, GetParam().expected_steps);
  // With scale 0 no step runs and the recorded delta keeps its initial 0.
  if (a.physics_steps > 0) {
    EXPECT_FLOAT_EQ(a.physics_delta, 0.02f);
  }
  EXPECT_NEAR(engine.time().since_start(), GetParam().time_scale, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(TimeScales, PhysicsStepCount,
                         ::testing::Values(PhysicsCase{1.0f, 50}, PhysicsCase{0.5f, 25},
                                           PhysicsCase{0.0f, 0}));

TEST_F(Lifecycle, TimeScaleZeroStillRunsFrameSteps) {
  engine.time().set_scale(0);
  probe(engine.create_object("A"), "a");
  take();
  engine.frame(1.0f / 60.0f);
  EXPECT_THAT(take(), ElementsAre("a:start", "a:update", "a:after"));
  EXPECT_EQ(engine.time().delta(), 0);
  EXPECT_FLOAT_EQ(engine.time().unscaled_delta(), 1.0f / 60.0f);
}

TEST_F(Lifecycle, HandlerThatThrowsIsLoggedAndTheFrameGoesOn) {
  CaptureSink log;
  const ScopedSink attach(log);
  Object& o = engine.create_object("Thrower");
  o.add_component<LifecycleThrower>();
  // Added after the thrower, so its update and after entries show that the exception did not end
  // the frame.
  probe(o, "after-thrower");
  take();
  engine.frame(kStep);
  EXPECT_THAT(take(),
              ElementsAre("after-thrower:start", "after-thrower:update", "after-thrower:after"));
  EXPECT_EQ(log.count("LifecycleThrower.on_update on \"/Thrower\" threw: boom"), 1);
  // A second log line proves that the thrower stays enabled after failing.
  engine.frame(kStep);
  EXPECT_EQ(log.count("LifecycleThrower.on_update on \"/Thrower\" threw: boom"), 2);
}

}  // namespace
}  // namespace wf
