// Timed self-destruction, switching an object on, detaching, and the spin.
#include <gtest/gtest.h>

#include <string>

#include "engine_fixture.h"
#include "utilities/destroy_script.h"
#include "utilities/samoflange.h"
#include "wf/core/log.h"
#include "wf/core/math.h"

namespace game {
namespace {

// Notes its start step, to show what never starts.
class StartNote : public wf::Component {
 public:
  // Also declares the static describe() that is defined just below the class.
  WF_COMPONENT_TYPE(StartNote)
  void on_start() override { wf::log::info("started {}", object().name()); }
};
// Empty because StartNote has no fields for a scene to set.
void StartNote::describe(wf::TypeBuilder<StartNote>&) {}
// Lets the scene texts below name this class in a component's "type".
WF_REGISTER_COMPONENT(StartNote);

class SmallBehaviours : public wf::test::EngineFixture {
 protected:
  void SetUp() override { start_engine(); }
  bool exists(const char* path) { return engine->find(path) != nullptr; }
};

// One timing case: a component type and its fields as JSON text, both pasted into the scene that
// the test builds.
struct Lifetime {
  const char* component;
  const char* fields;
  int frames_alive;  // frames of 0.1 s after which the object still exists
};

// Takes WithParamInterface rather than TestWithParam, because the fixture already brings in
// ::testing::Test and a second copy of that base would be ambiguous.
class Lifetimes : public SmallBehaviours, public ::testing::WithParamInterface<Lifetime> {};

TEST_P(Lifetimes, TheObjectGoesOnTime) {
  const Lifetime c = GetParam();
  load("scenes/doomed.json", std::string(R"({"objects": [{"name": "Doomed", "components": [
    {"type": ")") + c.component + R"(", "fields": )" +
                                 c.fields + "}]}]}");
  // The object must survive exactly this many frames and be gone one later. KillScript counts from
  // creation: 0.5 s leaves it alive after 4 frames (0.4 s) and gone in the fifth. DestroyScript
  // counts from its start step at 0.1 s: 1.2 s ends at 1.3 s, the thirteenth frame. With 0 frames,
  // existence is checked straight after loading.
  frames(c.frames_alive, 0.1f);
  EXPECT_TRUE(exists("/Doomed"));
  frames(1, 0.1f);
  EXPECT_FALSE(exists("/Doomed"));
}

// The scene is created at time 0; its first start step runs in the first
// frame, at 0.1 s.
INSTANTIATE_TEST_SUITE_P(Cases, Lifetimes,
                         ::testing::Values(Lifetime{"DestroyScript", "{}", 5},
                                           Lifetime{"DestroyScript", R"({"destroyTime": 1.2})", 12},
                                           Lifetime{"DestroyScript", R"({"destroyTime": 0})", 0},
                                           Lifetime{"KillScript", R"({"deadTime": 0.5})", 4},
                                           Lifetime{"KillScript", R"({"deadTime": 1})", 9}));

TEST_F(SmallBehaviours, AKillScriptWithNoDelayGoesBeforeAnythingOnItStarts) {
  load("scenes/kill.json", R"({"objects": [
    {"name": "Doomed", "components": [{"type": "KillScript"}, {"type": "StartNote"}]},
    {"name": "Bystander", "components": [{"type": "StartNote"}]}]})");
  frames(1);
  EXPECT_FALSE(exists("/Doomed"));
  EXPECT_EQ(log.count("started Doomed"), 0);
  // The control: it shows that StartNote does log in this same frame, so the missing line for
  // Doomed means it was gone before its start step.
  EXPECT_EQ(log.count("started Bystander"), 1);
}

TEST_F(SmallBehaviours, SetActiveLogsAndSwitchesItsObjectOnAtCreation) {
  load("scenes/switch.json", R"({"objects": [
    {"name": "Button", "id": "button", "active": false, "components": [{"type": "StartNote"}]},
    {"name": "Switch", "components": [{"type": "setActive", "fields": {"btnn": "button"}}]},
    {"name": "Empty", "components": [{"type": "setActive"}]}]})");
  // Checked before a frame has run, so the switching has to happen while the scene is being
  // created.
  EXPECT_TRUE(engine->find("/Button")->active_in_hierarchy());
  // Switch and Empty each log it, so having no btnn does not suppress the line.
  EXPECT_EQ(log.count("haha"), 2);
  EXPECT_EQ(log.count("setActive on \"/Empty\" has no btnn to switch on"), 1);
  frames(1);
  EXPECT_EQ(log.count("started Button"), 1);
}

TEST_F(SmallBehaviours, ADetachedObjectKeepsItsWorldPlacement) {
  load("scenes/detach.json", R"({"objects": [
    {"name": "Cart", "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
     "children": [{"name": "Wheel", "position": [1, 0, 0], "rotation": [30, 0, 0],
                   "components": [{"type": "parent"}]}]}]})");
  const wf::Transform& wheel = engine->find("/Cart/Wheel")->transform();
  // These are copies of the world values, taken before the frame that detaches the object. Cart's
  // scale of 2 puts Wheel 2 units away although its local x is 1, so keeping the local values
  // instead would show up below.
  const wf::vec3 position = wheel.position();
  const wf::quat rotation = wheel.rotation();
  const wf::vec3 scale = wheel.lossy_scale();
  frames(1);
  const wf::Object* detached = engine->find("/Wheel");
  ASSERT_NE(detached, nullptr);
  EXPECT_EQ(detached->parent(), nullptr);
  const wf::Transform& t = detached->transform();
  EXPECT_NEAR(glm::distance(t.position(), position), 0, 1e-5);
  // A quaternion and its negative describe the same rotation, so the absolute dot product is
  // compared with 1.
  EXPECT_NEAR(std::abs(glm::dot(t.rotation(), rotation)), 1, 1e-6);
  EXPECT_NEAR(glm::distance(t.lossy_scale(), scale), 0, 1e-5);
}

struct SpinCase {
  float time_scale;
  float degrees;  // after one second of frames
};

class Spin : public SmallBehaviours, public ::testing::WithParamInterface<SpinCase> {};

TEST_P(Spin, TurnsThirtyDegreesPerSecondOfGameTimeAboutItsOwnX) {
  load("scenes/spin.json", R"({"objects": [{"name": "Flange", "rotation": [0, 90, 0],
    "components": [{"type": "Samoflange"}]}]})");
  engine->time().set_scale(GetParam().time_scale);
  frames(60);
  // The spin is multiplied on the right, which turns about the object's own X after the 90 degree
  // yaw; on the left it would turn about the world's X. At scale 0.5, one second of frames is half
  // a second of game time, hence 15 degrees.
  const wf::quat expected =
      wf::euler_degrees({0, 90, 0}) * wf::angle_axis_degrees(GetParam().degrees, wf::kRight);
  EXPECT_NEAR(std::abs(glm::dot(engine->find("/Flange")->transform().rotation(), expected)), 1,
              1e-6);
}

// Scale 0 covers paused game time, where the object must keep its starting rotation.
INSTANTIATE_TEST_SUITE_P(Scales, Spin,
                         ::testing::Values(SpinCase{1, 30}, SpinCase{0.5f, 15}, SpinCase{0, 0}));

}  // namespace
}  // namespace game
