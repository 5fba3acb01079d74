// Destroying objects and components, and references that outlive their
// targets.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "wf/core/engine.h"

namespace wf {
namespace {

using ::testing::ElementsAre;

// One list for the whole test program, built on first use. The handlers append to it and the tests
// read it, so its order is the order in which the handlers ran.
std::vector<std::string>& events() {
  static std::vector<std::string> list;
  return list;
}

// Holds references to another object and component, and can destroy things
// from its handlers.
class DestructionProbe : public Component {
 public:
  WF_COMPONENT_TYPE(DestructionProbe)
  ObjectRef other;
  Ref<DestructionProbe> other_probe;
  ObjectRef destroy_in_update;
  ObjectRef destroy_in_on_destroy;
  ObjectRef destroy_now_in_on_destroy;
  bool saw_other_in_after_update = false;

  // Once the target is gone the reference gives null, so later updates ask for nothing.
  void on_update() override {
    if (Object* o = destroy_in_update.get()) engine().destroy(*o);
  }
  // Overwritten each frame, so it tells about the latest one.
  void on_after_update() override { saw_other_in_after_update = other.alive(); }
  void on_disable() override { events().push_back(object().name() + ":disable"); }
  // The own event is recorded first, so those of objects destroyed from here follow it. destroy()
  // leaves its target for later, while destroy_now() runs the target's handlers inside this call.
  void on_destroy() override {
    events().push_back(object().name() + ":destroy");
    if (Object* o = destroy_in_on_destroy.get()) engine().destroy(*o);
    if (Object* o = destroy_now_in_on_destroy.get()) engine().destroy_now(*o);
  }

  // Keeps its references across a frame boundary and reports what they read.
  Routine watch(std::shared_ptr<std::vector<bool>> seen) {
    // Copies in the coroutine's own frame: they live through each suspension and do not follow
    // later changes to the members. They are taken once, so the members must be set before the
    // routine starts.
    const ObjectRef target = other;
    const Ref<DestructionProbe> target_probe = other_probe;
    for (;;) {
      co_await next_frame();
      // False means that all four reads came back empty. True means just that at least one of them
      // still found its target.
      seen->push_back(target.alive() || target_probe.alive() || target.get() != nullptr ||
                      target_probe.get() != nullptr);
    }
  }
};
// The destroy_* references and the flag have no field name here; the tests set and read them from
// C++.
void DestructionProbe::describe(TypeBuilder<DestructionProbe>& t) {
  t.field("other", &DestructionProbe::other);
  t.field("other_probe", &DestructionProbe::other_probe);
}
WF_REGISTER_COMPONENT(DestructionProbe);

// Removes its own object at once from its creation step, as a duplicate
// singleton may.
class DestroysItselfAtCreation : public Component {
 public:
  WF_COMPONENT_TYPE(DestroysItselfAtCreation)
  void on_create() override { engine().destroy_now(object()); }
};
void DestroysItselfAtCreation::describe(TypeBuilder<DestroysItselfAtCreation>&) {}
WF_REGISTER_COMPONENT(DestroysItselfAtCreation);

class Destruction : public ::testing::Test {
 protected:
  // The list outlives each test, so it is emptied before the next one makes its objects.
  Destruction() { events().clear(); }

  // Without a parent the object is a root, found as "/" and its name. The returned reference
  // dangles once the object is destroyed, so tests that look afterwards take an ObjectRef first.
  Object& make(std::string name, Object* parent = nullptr) {
    Object& o = engine.create_object(std::move(name));
    if (parent != nullptr) o.transform().set_parent(&parent->transform());
    o.add_component<DestructionProbe>();
    return o;
  }
  // The object must still have its probe, as the result of the look-up is dereferenced unchecked.
  static DestructionProbe& probe_of(Object& o) { return *o.get_component<DestructionProbe>(); }

  Engine engine{EngineConfig{}};
};

constexpr float kFrame = 0.1f;

TEST_F(Destruction, DestroyTakesEffectAtTheEndOfTheFrame) {
  Object& watcher = make("Watcher");
  Object& target = make("Target");
  const ObjectRef ref = target.ref();
  probe_of(watcher).other = ref;
  // The request comes from inside the update, so the after-update step of the same frame still
  // sees the target and the end of that frame removes it.
  probe_of(watcher).destroy_in_update = ref;

  engine.frame(kFrame);
  EXPECT_TRUE(probe_of(watcher).saw_other_in_after_update);  // still there after the update
  EXPECT_FALSE(ref.alive());
  EXPECT_EQ(engine.find("/Target"), nullptr);
  EXPECT_THAT(events(), ElementsAre("Target:disable", "Target:destroy"));

  // Destroyed between frames: gone at the end of the next one.
  Object& later = make("Later");
  engine.destroy(later);
  // Until the next frame ends, the object is marked as pending but a look-up by path still returns
  // it.
  EXPECT_TRUE(later.destroy_pending());
  EXPECT_EQ(engine.find("/Later"), &later);
  engine.frame(kFrame);
  EXPECT_EQ(engine.find("/Later"), nullptr);
}

// The delay is in game seconds, and a frame adds 0.1 times the scale. At scale 0.5 that is 0.05 a
// frame, so a delay of 0.25 leaves the object alive after four frames (0.2) and ends it in the
// fifth.
struct DelayCase {
  float delay;
  float time_scale;
  int frames_alive;  // frames of 0.1 s after which the object is still there
};

class DestroyDelay : public Destruction, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(DestroyDelay, CountsGameSeconds) {
  engine.time().set_scale(GetParam().time_scale);
  const ObjectRef ref = make("Doomed").ref();
  engine.destroy(*ref, GetParam().delay);
  // Stops at the first frame that ends the object too early. With frames_alive 0 the loop is
  // skipped and the single frame below must destroy it.
  for (int i = 0; i < GetParam().frames_alive; ++i) {
    engine.frame(kFrame);
    ASSERT_TRUE(ref.alive()) << "destroyed after frame " << i + 1;
  }
  engine.frame(kFrame);
  EXPECT_FALSE(ref.alive());
}

// A delay that is reached exactly counts as over: 0.3 goes in the third frame, not the fourth.
// 0.25 goes in that frame too, since 0.2 is still short of it.
INSTANTIATE_TEST_SUITE_P(Delays, DestroyDelay,
                         ::testing::Values(DelayCase{0.0f, 1.0f, 0}, DelayCase{0.25f, 1.0f, 2},
                                           DelayCase{0.3f, 1.0f, 2}, DelayCase{1.0f, 1.0f, 9},
                                           DelayCase{0.25f, 0.5f, 4}));

TEST_F(Destruction, DestroyNowIsImmediate) {
  Object& target = make("Target");
  const ObjectRef ref = target.ref();
  const Ref<DestructionProbe> probe_ref = &probe_of(target);
  // From here on target dangles; what follows asks the two handles, for the object and for its
  // component.
  engine.destroy_now(target);
  EXPECT_FALSE(ref.alive());
  EXPECT_FALSE(probe_ref.alive());
  EXPECT_THAT(events(), ElementsAre("Target:disable", "Target:destroy"));
  engine.frame(kFrame);  // nothing left to do for it
  EXPECT_EQ(events().size(), 2U);
}

TEST_F(Destruction, DestroyingAComponentKeepsItsObject) {
  Object& o = make("Holder");
  const Ref<DestructionProbe> probe_ref = &probe_of(o);
  // Destroying a component also waits for the end of the frame, so its handle is still alive right
  // after the call.
  engine.destroy(probe_of(o));
  EXPECT_TRUE(probe_ref.alive());
  engine.frame(kFrame);
  EXPECT_FALSE(probe_ref.alive());
  EXPECT_TRUE(o.ref().alive());
  EXPECT_EQ(o.get_component<DestructionProbe>(), nullptr);
  EXPECT_THAT(events(), ElementsAre("Holder:disable", "Holder:destroy"));
}

TEST_F(Destruction, ReferencesInComponentsAndSuspendedRoutinesReadEmpty) {
  Object& holder = make("Holder");
  Object& target = make("Target");
  DestructionProbe& probe = probe_of(holder);
  probe.other = target.ref();
  probe.other_probe = &probe_of(target);
  auto seen = std::make_shared<std::vector<bool>>();
  // The routine adds one entry per frame. The first two are true, the second because it resumes
  // before the pending destruction is carried out; the third finds all its copies empty.
  probe.start_routine(probe.watch(seen));

  engine.frame(kFrame);
  engine.destroy(target);
  engine.frame(kFrame);  // the routine resumes before the end of this frame
  engine.frame(kFrame);  // and after it
  EXPECT_THAT(*seen, ElementsAre(true, true, false));
  // Nobody cleared these members: they read empty because their targets are gone.
  EXPECT_FALSE(probe.other);
  EXPECT_FALSE(probe.other_probe);
  EXPECT_EQ(probe.other.get(), nullptr);
  EXPECT_EQ(probe.other_probe.get(), nullptr);
}

TEST_F(Destruction, DestroyingAParentDestroysItsChildrenDisablingAllFirst) {
  Object& parent = make("Parent");
  Object& child = make("Child", &parent);
  make("Grandchild", &child);
  const ObjectRef child_ref = child.ref();
  // Only the root of the tree is named. The whole tree is disabled from the top down before the
  // first destroy handler runs, so no object is destroyed while one below it is still enabled.
  engine.destroy(parent);
  engine.frame(kFrame);
  EXPECT_FALSE(child_ref.alive());
  EXPECT_EQ(engine.find("/Parent/Child/Grandchild"), nullptr);
  EXPECT_THAT(events(), ElementsAre("Parent:disable", "Child:disable", "Grandchild:disable",
                                    "Parent:destroy", "Child:destroy", "Grandchild:destroy"));
}

TEST_F(Destruction, OnDestroyMayDestroyOtherObjects) {
  Object& first = make("First");
  Object& deferred = make("Deferred");
  Object& at_once = make("AtOnce");
  Object& chained = make("Chained");
  // First's handler queues Deferred and removes AtOnce on the spot, and Deferred's handler then
  // queues Chained. A single frame must finish them all, so requests made during the destruction
  // are still served in that frame.
  probe_of(first).destroy_in_on_destroy = deferred.ref();
  probe_of(first).destroy_now_in_on_destroy = at_once.ref();
  probe_of(deferred).destroy_in_on_destroy = chained.ref();
  const ObjectRef refs[] = {first.ref(), deferred.ref(), at_once.ref(), chained.ref()};

  engine.destroy(first);
  engine.frame(kFrame);
  for (const ObjectRef& r : refs) EXPECT_FALSE(r.alive());
  // Counted, since an object reached from another's handler must get its own destroy step exactly
  // once.
  EXPECT_EQ(std::count(events().begin(), events().end(), "Chained:destroy"), 1);
  EXPECT_EQ(std::count(events().begin(), events().end(), "AtOnce:destroy"), 1);
}

TEST_F(Destruction, ChildDestroyingItsParentAtOnceFromOnDestroy) {
  Object& parent = make("Parent");
  Object& child = make("Child", &parent);
  make("Sibling", &parent);
  // The child is halfway through its own destruction when its handler destroys the parent, whose
  // tree still held it. Its destroy step must not run a second time, and the sibling goes with the
  // parent.
  probe_of(child).destroy_now_in_on_destroy = parent.ref();
  const ObjectRef parent_ref = parent.ref();
  engine.destroy_now(child);
  EXPECT_FALSE(parent_ref.alive());
  EXPECT_EQ(std::count(events().begin(), events().end(), "Child:destroy"), 1);
  EXPECT_EQ(std::count(events().begin(), events().end(), "Sibling:destroy"), 1);
  engine.frame(kFrame);
}

TEST(DestructionAtCreation, ObjectThatDestroysItselfWhileTheSceneActivates) {
  test::ScratchData data;
  data.write("scenes/s.json", R"({"objects": [
    {"name": "Before", "components": [{"type": "DestructionProbe"}]},
    {"name": "Gone", "components": [{"type": "DestroysItselfAtCreation"}, {"type": "DestructionProbe"}],
     "children": [{"name": "Child", "components": [{"type": "DestructionProbe"}]}]},
    {"name": "After", "components": [{"type": "DestructionProbe"}]}]})");
  // This test does not use the fixture, so it empties the shared list itself.
  events().clear();
  Engine engine{test::data_config(data.root())};
  ASSERT_NE(engine.load_scene_file_now("scenes/s.json"), nullptr) << engine.failure();
  engine.frame(0.1f);
  EXPECT_EQ(engine.find("/Gone"), nullptr);
  EXPECT_NE(engine.find("/Before"), nullptr);
  EXPECT_NE(engine.find("/After"), nullptr);
  // The probe beside it was never created, so it has no destruction step.
  EXPECT_THAT(events(), ::testing::Not(::testing::Contains("Gone:destroy")));
}

TEST(DestructionAcrossEngines, HandlesFromAnEarlierEngineReadEmpty) {
  std::vector<ObjectRef> old_objects;
  std::vector<Ref<DestructionProbe>> old_probes;
  {
    Engine first{EngineConfig{}};
    for (int i = 0; i < 4; ++i) {
      Object& o = first.create_object("Old");
      old_objects.push_back(o.ref());
      old_probes.emplace_back(&o.add_component<DestructionProbe>());
    }
  }
  for (const ObjectRef& r : old_objects) EXPECT_FALSE(r.alive());  // no engine at all

  Engine second{EngineConfig{}};
  // As many new objects as there were old ones, so a handle that went by position alone could find
  // one of them. The old handles must give null instead.
  for (int i = 0; i < 4; ++i) second.create_object("New").add_component<DestructionProbe>();
  for (const ObjectRef& r : old_objects) EXPECT_EQ(r.get(), nullptr);
  for (const auto& r : old_probes) EXPECT_EQ(r.get(), nullptr);
}

}  // namespace
}  // namespace wf
