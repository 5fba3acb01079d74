// The director on the main camera: it takes the pose of the enabled virtual
// camera with the highest priority, after the after-update steps, blends
// when the live camera changes, and can come and go at run time.
#include "wf/vcam/camera_director.h"

#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "wf/render/camera.h"
#include "wf/vcam/virtual_camera.h"

namespace wf::vcam {
namespace {

// Moves its object 1 unit along x in every after-update step.
class LateMover : public Component {
 public:
  WF_COMPONENT_TYPE(LateMover)
  void on_after_update() override { object().transform().translate({1, 0, 0}, Space::world); }
};
void LateMover::describe(TypeBuilder<LateMover>&) {}
WF_REGISTER_COMPONENT(LateMover);

constexpr const char* kScene = R"({"name": "Cams", "objects": [
  {"name": "Player", "id": "player", "position": [0, 0, 0], "components": [{"type": "LateMover"}]},
  {"name": "Behind", "components": [{"type": "VirtualCamera", "fields": {"priority": 10,
     "follow": "player", "followOffset": [0, 2, -5], "fieldOfView": 50}}]},
  {"name": "Above", "position": [0, 30, 0], "components": [{"type": "VirtualCamera", "fields": {
     "priority": 5, "lookAt": "player", "fieldOfView": 70}}]},
  {"name": "Main", "tag": "MainCamera", "components": [{"type": "Camera"},
     {"type": "CameraDirector", "fields": {"defaultBlend": 0.5}}]}]})";

class DirectorTest : public test::EngineFixture {
 protected:
  void SetUp() override {
    start_engine();
    load("scenes/cams.json", kScene);
  }
  Transform& main() { return engine->find("/Main")->transform(); }
  VirtualCamera& cam(const char* path) {
    return *engine->find(path)->get_component<VirtualCamera>();
  }
  vec3 player() { return engine->find("/Player")->transform().position(); }
};

TEST_F(DirectorTest, PosesTheMainCameraFromTheHighestPriorityAfterTheLateSteps) {
  frames(3);
  EXPECT_EQ(engine->find("/Main")->get_component<CameraDirector>()->live(), &cam("/Behind"));
  // The follow target moved in this frame's after-update step: the camera
  // sits behind where it is now, not where it was.
  const vec3 expected = player() + vec3(0, 2, -5);
  EXPECT_NEAR(main().position().x, expected.x, 1e-4f);
  EXPECT_NEAR(main().position().z, expected.z, 1e-4f);
  EXPECT_FLOAT_EQ(engine->find("/Main")->get_component<render::Camera>()->fieldOfView, 50);
}

TEST_F(DirectorTest, RaisingAPrioritySwitchesWithABlend) {
  frames(2);
  cam("/Above").priority = 20;
  frames(1);
  auto& director = *engine->find("/Main")->get_component<CameraDirector>();
  EXPECT_EQ(director.live(), &cam("/Above"));
  EXPECT_TRUE(director.blending());
  EXPECT_LT(main().position().y, 29.0f) << "a blend, not a cut";
  frames(40);
  EXPECT_FALSE(director.blending());
  EXPECT_NEAR(main().position().y, 30, 1e-3f);
  const vec3 toward = glm::normalize(player() - main().position());
  EXPECT_GT(glm::dot(main().rotation() * kForward, toward), 0.999f);
  // Disabling the live camera falls back to the other.
  cam("/Above").set_enabled(false);
  frames(40);
  EXPECT_EQ(director.live(), &cam("/Behind"));
}

TEST_F(DirectorTest, RemovedDirectorLeavesTheCameraAndAnAddedOneTakesItAtOnce) {
  frames(2);
  engine->destroy(*engine->find("/Main")->get_component<CameraDirector>());
  frames(1);
  const vec3 left = main().position();
  frames(5);
  EXPECT_EQ(main().position(), left) << "nobody poses it any more";
  engine->find("/Main")->add_component<CameraDirector>();
  frames(1);
  EXPECT_NEAR(main().position().x, player().x, 1e-4f) << "a new director cuts";
}

}  // namespace
}  // namespace wf::vcam
