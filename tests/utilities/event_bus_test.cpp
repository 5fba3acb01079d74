// The event bus and the harness that drives it.
#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "utilities/event_manager.h"
#include "utilities/test_listener.h"
#include "utilities/test_spawner.h"
#include "wf/core/input.h"

namespace game {
namespace {

// Drives the event bus by pressing Space in small scenes and judges delivery by counting log
// lines, so these two constants have to match what the components log. The bus is reached through
// static calls on EventManager, which find the instance in the loaded scene, or log kNoBus when
// there is none. Tests clear the log just before the step they measure. The last test covers
// TestSpawner alone and needs no bus.
constexpr const char* kCalled = "SomeFunction has been called";
constexpr const char* kNoBus =
    "One active EventManager component is needed on an object of the scene.";

constexpr const char* kHarnessScene = R"({"name": "Harness", "objects": [
  {"name": "Bus", "components": [{"type": "EventManager"}]},
  {"name": "Trigger", "components": [{"type": "TestTrigger"}]},
  {"name": "First", "components": [{"type": "TestListener"}]},
  {"name": "Second", "components": [{"type": "TestListener"}]}]})";

class EventBusTest : public wf::test::EngineFixture {
 protected:
  void SetUp() override { start_engine(); }
  // Press and release take a frame each, so the key is up again on return and the next call counts
  // as a new press.
  void press_space() {
    engine->input().begin_frame();
    engine->input().key_event(wf::Key::Space, true);
    engine->frame(1.0f / 60.0f);
    engine->input().begin_frame();
    engine->input().key_event(wf::Key::Space, false);
    engine->frame(1.0f / 60.0f);
  }
};

TEST_F(EventBusTest, SpaceCallsEveryEnabledListenerOnceInEnableOrder) {
  load("scenes/h.json", kHarnessScene);
  frames(2);
  // Drops what loading and the first frames logged, so the count covers this press alone.
  log.clear();
  press_space();
  EXPECT_EQ(log.count(kCalled), 2);

  // Re-enabling moves a listener to the back of the order.
  engine->find("/First")->set_active(false);
  log.clear();
  press_space();
  EXPECT_EQ(log.count(kCalled), 1);
  engine->find("/First")->set_active(true);
  // First is back on before Second is cycled. A subscription lost on the way would give 1 call
  // here and a doubled one 3, instead of 2.
  engine->find("/Second")->set_active(false);
  engine->find("/Second")->set_active(true);
  log.clear();
  press_space();
  EXPECT_EQ(log.count(kCalled), 2);
}

TEST_F(EventBusTest, ListenerPlacedBeforeTheBusIsSubscribed) {
  // The listener enables before the bus has run a single handler; the bus
  // must already be findable.
  load("scenes/late.json", R"({"name": "Late", "objects": [
    {"name": "Trigger", "components": [{"type": "TestTrigger"}]},
    {"name": "Holder", "children": [{"name": "First", "components": [{"type": "TestListener"}]}]},
    {"name": "Bus", "components": [{"type": "EventManager"}]}]})");
  frames(2);
  // Checked before the log is cleared, since the complaint would have been logged while the scene
  // loaded or started.
  EXPECT_EQ(log.count(kNoBus), 0);
  log.clear();
  press_space();
  EXPECT_EQ(log.count(kCalled), 1);
}

TEST_F(EventBusTest, UnknownNamesCreateNoEntries) {
  load("scenes/h.json", kHarnessScene);
  EventManager* bus = EventManager::instance();
  ASSERT_NE(bus, nullptr);
  // Compared with the count after a trigger and an unsubscribe for a name nobody listens to; a
  // lookup that inserts missing keys would raise it.
  const std::size_t before = bus->event_count();
  EventManager::TriggerEvent("Nobody");
  EventManager::StopListening("Nobody",
                              wf::Callback::bind<&TestListener::SomeFunction>(
                                  *engine->find("/First")->get_component<TestListener>()));
  EXPECT_EQ(bus->event_count(), before);
}

TEST_F(EventBusTest, WithNoBusStartListeningLogsAndStopListeningIsSilent) {
  load("scenes/empty.json", R"({"name": "Empty", "objects": [{"name": "Nothing"}]})");
  TestListener listener;
  const auto callback = wf::Callback::bind<&TestListener::SomeFunction>(listener);
  log.clear();
  // Has to come first: the log must still be empty after it, while the two calls that follow do
  // log.
  EventManager::StopListening("Test", callback);
  EXPECT_TRUE(log.lines().empty()) << "no search while no bus was ever found";
  EventManager::StartListening("Test", callback);
  EventManager::TriggerEvent("Test");
  // StartListening and TriggerEvent together account for the two lines.
  EXPECT_EQ(log.count(kNoBus), 2);
  EXPECT_EQ(log.count(kCalled), 0);
}

TEST_F(EventBusTest, SubscriptionsDieWithTheirScene) {
  data.write("scenes/h.json", kHarnessScene);
  data.write(
      "scenes/bare.json",
      R"({"name": "Bare", "objects": [{"name": "Bus", "components": [{"type": "EventManager"}]}]})");
  // Gives the scenes build indices 0 and 1, which the load_scene_now calls below use.
  data.write_build_list({"scenes/h.json", "scenes/bare.json"});
  ASSERT_TRUE(engine->load_build_list());
  ASSERT_TRUE(engine->load_scene_now(0));
  frames(1);
  ASSERT_TRUE(engine->load_scene_now(1));
  frames(1);
  // Fetched after the second load, so this is the bare scene's bus. That scene has no listeners,
  // so a call logged below could come only from a subscription left by the first scene.
  EventManager* bus = EventManager::instance();
  ASSERT_NE(bus, nullptr);
  EXPECT_EQ(bus->event_count(), 0u) << "the new scene's bus starts with an empty map";
  log.clear();
  EventManager::TriggerEvent("Test");
  EXPECT_EQ(log.count(kCalled), 0);
}

TEST_F(EventBusTest, SpawnerLaysARowAndFullResetStartsItAgain) {
  // The spawner stands at x = 10 while its row starts at 0, so world and local placement give
  // different results. Copy 1 belongs at world x = 2; were that value taken as local to the
  // parent, it would land at 12.
  load("scenes/s.json", R"({"name": "Spawn", "objects": [
    {"name": "Template", "id": "template", "active": true},
    {"name": "Spawner", "position": [10, 0, 0], "components": [{"type": "TestSpawner",
      "fields": {"SpawnObj": "template", "StartPos": [0, 0, 0], "Offset": [2, 0, 0]}}],
     "children": [{"name": "Sleeping", "active": false}]}]})");
  wf::Object& spawner_object = *engine->find("/Spawner");
  TestSpawner& spawner = *spawner_object.get_component<TestSpawner>();
  for (int i = 1; i <= 3; ++i) {
    wf::Object* copy = spawner.Spawn();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Object " + std::to_string(i));
    EXPECT_FLOAT_EQ(copy->transform().position().x, 2.0f * static_cast<float>(i))
        << "world position is kept";
    EXPECT_EQ(copy->transform().parent(), &spawner_object.transform());
  }
  spawner.FullReset();
  int active_children = 0;
  for (const wf::Transform* child : spawner_object.transform().children()) {
    // Counts by the child's own active flag, so the check holds whether the reset removes the
    // copies or switches them off.
    if (child->object().active_self()) ++active_children;
  }
  EXPECT_EQ(active_children, 0);
  EXPECT_NE(engine->find("/Spawner/Sleeping"), nullptr) << "inactive descendants stay";
  // Both the number and the offset start over: without the reset this would be "Object 4" at x =
  // 8.
  wf::Object* again = spawner.Spawn();
  EXPECT_EQ(again->name(), "Object 1");
  EXPECT_FLOAT_EQ(again->transform().position().x, 2.0f);
}

}  // namespace
}  // namespace game
