// Loading scenes by build index, at once, at the end of the frame and in
// the background, and what lives on across loads.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "scratch_data.h"
#include "wf/core/engine.h"
#include "wf/core/log.h"
#include "wf/core/scene_load.h"

namespace wf {
namespace {

using ::testing::AllOf;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::EndsWith;
using ::testing::FloatEq;
using ::testing::FloatNear;
using ::testing::Not;
using ::testing::StartsWith;

// Runs an engine over scene files written to a scratch directory and checks which objects exist,
// which scene is active and which lifecycle steps ran after each kind of load. Small JSON builders
// make scenes whose probe components append to one shared event list, so tests can compare the
// exact order of starts and after-updates. The list and the singleton reference are static and
// outlive a test, so the fixture clears both before each of its tests. The build list must be
// loaded before a scene can be asked for by index.
std::vector<std::string>& events() {
  static std::vector<std::string> list;
  return list;
}

class SceneProbe : public Component {
 public:
  WF_COMPONENT_TYPE(SceneProbe)
  int loadInUpdate = -1;  // build index to load from the next update

  void on_start() override { events().push_back(object().name() + ":start"); }
  void on_update() override {
    // The exchange puts the field back to -1 before the load is requested, so a probe asks once
    // and not again in every later update.
    if (loadInUpdate >= 0) engine().load_scene(std::exchange(loadInUpdate, -1));
  }
  void on_after_update() override { events().push_back(object().name() + ":after"); }
};
void SceneProbe::describe(TypeBuilder<SceneProbe>& t) {
  t.field("loadInUpdate", &SceneProbe::loadInUpdate);
}
WF_REGISTER_COMPONENT(SceneProbe);

// One per process: it survives loads, and a later copy destroys itself.
class SceneSingleton : public Component {
 public:
  WF_COMPONENT_TYPE(SceneSingleton)
  static inline Ref<SceneSingleton> instance;
  std::string label;

  void on_create() override {
    // Only a different live instance makes this one a duplicate. It returns before claiming the
    // reference or asking to be kept, so the first holder stays registered.
    if (instance && instance.get() != this) {
      engine().destroy(object());
      return;
    }
    instance = this;
    engine().keep_across_loads(object());
  }
  // Writes the label rather than the object's name, because both scenes call their object Manager
  // and only the label tells the two apart.
  void on_start() override { events().push_back(label + ":start"); }
};
void SceneSingleton::describe(TypeBuilder<SceneSingleton>& t) {
  t.field("label", &SceneSingleton::label);
}
WF_REGISTER_COMPONENT(SceneSingleton);

// The name serves both the scene and its single root object, so "Menu" is found as /Menu. The
// fields text is spliced in raw and must itself be a JSON object; the default leaves loadInUpdate
// at -1, which loads nothing.
std::string scene_with(const std::string& name, const std::string& fields = "{}") {
  return R"({"name": ")" + name + R"(", "objects": [{"name": ")" + name +
         R"(", "components": [{"type": "SceneProbe", "fields": )" + fields + "}]}]}";
}

// Pass -1 as load_in_update for a scene whose Loader never asks for another one.
std::string singleton_scene(const std::string& label, int load_in_update) {
  return R"({"objects": [{"name": "Manager", "components": [{"type": "SceneSingleton",
           "fields": {"label": ")" +
         label + R"("}}]}, {"name": "Loader", "components": [{"type": "SceneProbe",
           "fields": {"loadInUpdate": )" +
         std::to_string(load_in_update) + "}}]}]}";
}

// Scene 0 is a menu that asks for scene 1 in its first update.
void write_menu_and_level(const test::ScratchData& data) {
  data.write("scenes/menu.json", scene_with("Menu", R"({"loadInUpdate": 1})"));
  data.write("scenes/level.json", scene_with("Level"));
  // The position in this list is the build index: the menu is 0 and the level is 1.
  data.write_build_list({"scenes/menu.json", "scenes/level.json"});
}

class Scenes : public ::testing::Test {
 protected:
  Scenes() {
    events().clear();
    SceneSingleton::instance.reset();
    write_menu_and_level(data);
  }

  // Declared before the engine because the engine's configuration needs its root; it is also
  // destroyed after the engine.
  test::ScratchData data;
  Engine engine{test::data_config(data.root())};
};

TEST_F(Scenes, LoadAtOnceReplacesTheCurrentScenes) {
  ASSERT_TRUE(engine.load_build_list()) << engine.failure();
  EXPECT_THAT(engine.build_list(), ElementsAre("scenes/menu.json", "scenes/level.json"));
  ASSERT_TRUE(engine.load_scene_now(0)) << engine.failure();
  EXPECT_NE(engine.find("/Menu"), nullptr);
  EXPECT_EQ(engine.active_scene().build_index(), 0);
  EXPECT_EQ(engine.active_scene().name(), "Menu");

  ASSERT_TRUE(engine.load_scene_now(1)) << engine.failure();
  EXPECT_EQ(engine.find("/Menu"), nullptr);
  EXPECT_NE(engine.find("/Level"), nullptr);
  EXPECT_EQ(engine.scenes().size(), 2U);  // the level and the persistent scene
  EXPECT_EQ(engine.active_scene().build_index(), 1);

  // With two entries the valid indices are 0 and 1, so 2 is the first one past the end. The call
  // returns false and leaves the reason in failure().
  EXPECT_FALSE(engine.load_scene_now(2));
  EXPECT_EQ(engine.failure(), "no scene with build index 2");
}

TEST_F(Scenes, LoadFromAnUpdateTakesEffectAtTheEndOfTheFrame) {
  ASSERT_TRUE(engine.load_build_list() && engine.load_scene_now(0)) << engine.failure();
  engine.frame(0.1f);  // the menu asks for scene 1 in this update
  // The menu's after-update still runs although its update already asked for the level. The level
  // has no start here: it exists once the frame ends, but starts in the next one.
  EXPECT_THAT(events(), ElementsAre("Menu:start", "Menu:after"));
  EXPECT_EQ(engine.find("/Menu"), nullptr);
  ASSERT_NE(engine.find("/Level"), nullptr);
  engine.frame(0.1f);
  EXPECT_THAT(events(), ElementsAre("Menu:start", "Menu:after", "Level:start", "Level:after"));
}

TEST_F(Scenes, BackgroundLoadReportsProgressFrameByFrame) {
  ASSERT_TRUE(engine.load_build_list() && engine.load_scene_now(1)) << engine.failure();
  // Attached before the load is requested, so the opening line is caught too. The check below
  // allows exactly two lines, and any further logging during the load fails it.
  CaptureSink log;
  const ScopedSink attach(log);
  const auto load = engine.load_scene_async(0);
  EXPECT_EQ(load->progress(), 0);
  EXPECT_FALSE(load->done());

  std::vector<float> progress_while_loading;
  // The bound of 30 keeps a stuck load from hanging the test; this load needs nine unfinished
  // frames and a tenth that activates the scene.
  for (int i = 0; i < 30 && !load->done(); ++i) {
    engine.frame(0.1f);
    if (!load->done()) {
      progress_while_loading.push_back(load->progress());
      EXPECT_NE(engine.find("/Level"), nullptr);
      EXPECT_EQ(engine.find("/Menu"), nullptr);
    }
  }
  ASSERT_TRUE(load->done());
  EXPECT_EQ(load->progress(), 1.0f);
  EXPECT_TRUE(load->error().empty());
  EXPECT_NE(engine.find("/Menu"), nullptr);
  EXPECT_EQ(engine.find("/Level"), nullptr);
  // The log says when the load began and when its scene came on (what the
  // browser build's load time is measured by).
  EXPECT_THAT(log.texts(), ElementsAre(StartsWith("loading scene 0 ("),
                                       AllOf(StartsWith("scene 0 ("), EndsWith(") is on"))));

  // Each frame shows a step more of reading and parsing; with nothing for
  // the systems to prepare, the last step brings the full 0.9, seen for a
  // frame before activation.
  std::vector<::testing::Matcher<float>> expected;
  // Stops at 8 of 9 because the ninth step does not show the full read share: it is seen as
  // kReady, added after the loop.
  for (int step = 1; step <= 8; ++step)
    expected.push_back(FloatNear(SceneLoad::kReadShare * static_cast<float>(step) / 9, 1e-5f));
  expected.push_back(FloatEq(SceneLoad::kReady));
  EXPECT_THAT(progress_while_loading, ElementsAreArray(expected));
}

TEST(ScenesUnpaced, BackgroundLoadAtTheLoadersOwnPace) {
  test::ScratchData data;
  write_menu_and_level(data);
  Engine engine(test::data_config(data.root(), false));
  ASSERT_TRUE(engine.load_build_list() && engine.load_scene_now(1)) << engine.failure();
  const auto load = engine.load_scene_async(0);
  float last = 0;
  // The number of frames is not fixed without pacing, so the test checks only that progress never
  // falls and stays within 0.9 until the scene is on.
  for (int i = 0; i < 1'000'000 && !load->done(); ++i) {
    engine.frame(0.01f);
    // Leaves before the checks, since a finished load reports 1 and would break the 0.9 limit.
    if (load->done()) break;
    EXPECT_GE(load->progress(), last);
    EXPECT_LE(load->progress(), 0.9f);
    last = load->progress();
  }
  ASSERT_TRUE(load->done());
  EXPECT_NE(engine.find("/Menu"), nullptr);
}

TEST_F(Scenes, ObjectsKeptAcrossLoadsSurvive) {
  ASSERT_TRUE(engine.load_build_list() && engine.load_scene_now(0)) << engine.failure();
  Object& kept = *engine.find("/Menu");
  Object& child = engine.create_object("Child");
  // Parented before the keep call, so the child has to move to the persistent scene along with its
  // parent.
  child.transform().set_parent(&kept.transform());
  engine.keep_across_loads(kept);
  EXPECT_EQ(kept.scene(), &engine.persistent_scene());

  ASSERT_TRUE(engine.load_scene_now(1)) << engine.failure();
  // Compares addresses: the same object must survive, not a new one under the same path. No frame
  // runs in this test, so the menu's own request for scene 1 never interferes.
  EXPECT_EQ(engine.find("/Menu"), &kept);
  EXPECT_EQ(engine.find("/Menu/Child"), &child);
  EXPECT_EQ(child.scene(), &engine.persistent_scene());
  EXPECT_NE(engine.find("/Level"), nullptr);
}

class SingletonAcrossLoads : public Scenes, public ::testing::WithParamInterface<bool> {};

TEST_P(SingletonAcrossLoads, TheFirstStaysAndTheDuplicateNeverStarts) {
  const bool load_from_update = GetParam();
  // Replaces the fixture's build list, which works because the engine reads it only in
  // load_build_list below. When the parameter is true, the boot scene's Loader asks for scene 1
  // itself.
  data.write("scenes/boot.json", singleton_scene("first", load_from_update ? 1 : -1));
  data.write("scenes/next.json", singleton_scene("second", -1));
  data.write_build_list({"scenes/boot.json", "scenes/next.json"});
  ASSERT_TRUE(engine.load_build_list() && engine.load_scene_now(0)) << engine.failure();
  Object* first = engine.find("/Manager");
  ASSERT_NE(first, nullptr);
  // Holds before any frame has run, so on_create has already moved the Manager during the load.
  EXPECT_EQ(first->scene(), &engine.persistent_scene());
  engine.frame(0.1f);
  if (!load_from_update) {
    ASSERT_TRUE(engine.load_scene_now(1)) << engine.failure();
  }
  // Two more frames give the second Manager every chance to start, so its absence from the events
  // means something.
  engine.frame(0.1f);
  engine.frame(0.1f);

  EXPECT_EQ(SceneSingleton::instance.get(), first->get_component<SceneSingleton>());
  EXPECT_EQ(SceneSingleton::instance->label, "first");
  const auto singletons = engine.find_components<SceneSingleton>(true);
  EXPECT_EQ(singletons.size(), 1U);
  EXPECT_THAT(events(), Contains("first:start"));
  EXPECT_THAT(events(), Not(Contains("second:start")));
  EXPECT_EQ(engine.active_scene().build_index(), 1);
}

INSTANTIATE_TEST_SUITE_P(LoadKinds, SingletonAcrossLoads, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "FromUpdate" : "AtOnce"; });

}  // namespace
}  // namespace wf
