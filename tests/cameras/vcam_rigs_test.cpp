// The rigs that work with the virtual cameras: CamGetPlayer's binding and
// ScOn / ScOf handing the main camera over and back.
#include <gmock/gmock.h>

#include "cameras/cam_get_player.h"
#include "wf/vcam/camera_director.h"
#include "wf/vcam/virtual_camera.h"
#include "world_fixture.h"

namespace game::test {
namespace {

class VcamRigs : public WorldFixture {};

TEST_F(VcamRigs, CamGetPlayerBindsByTagAndRebindsANewPlayerAtTheNextPhysicsStep) {
  // The follow and look fields hold tags, not paths, which is why the goal is found through
  // Finish. The rig has no position of its own here, so the pose checked below can only come from
  // refpos and refrotation.
  world(R"(,
    {"name": "Player", "tag": "Player", "position": [1, 0, 0]},
    {"name": "Goal", "tag": "Finish", "position": [5, 0, 5]},
    {"name": "Rig", "components": [{"type": "VirtualCamera"},
       {"type": "CamGetPlayer", "fields": {"follow": "Player", "look": "Finish", "x": true,
                                          "refpos": [3, 4, 5], "refrotation": [0, 90, 0]}}]})");
  frame();
  auto& rig = part<CamGetPlayer>("/Rig");
  auto& camera = part<wf::vcam::VirtualCamera>("/Rig");
  EXPECT_EQ(camera.follow.get(), &at("/Player"));
  EXPECT_EQ(camera.lookAt.get(), &at("/Goal"));
  EXPECT_EQ(at("/Rig").transform().position(), wf::vec3(3, 4, 5)) << "the reference pose";
  EXPECT_NEAR(at("/Rig").transform().euler_degrees().y, 90, 1e-3);

  // Destroyed at once and before the replacement gets its tag, so that a lookup by tag has just
  // one Player to find.
  engine->destroy_now(at("/Player"));
  wf::Object& replacement = engine->create_object("Player2");
  replacement.set_tag("Player");
  run(3);  // a physics step comes within three frames
  EXPECT_EQ(camera.follow.get(), &replacement);
  EXPECT_EQ(rig.gFollowPoint.get(), &replacement);

  engine->destroy_now(replacement);
  run(3);
  // Losing the followed object clears the binding, while the object tagged Finish still exists and
  // remains the look-at target.
  EXPECT_FALSE(rig.gFollowPoint) << "nothing tagged Player now";
  EXPECT_EQ(camera.lookAt.get(), &at("/Goal")) << "the look-at target stays";
}

TEST_F(VcamRigs, ScOnAddsTheDirectorAndScOfRemovesIt) {
  // ScOn and ScOf sit on separate objects so that each can be seen alone: the director appears
  // while both are active, and goes only when the object with ScOf is deactivated.
  world(R"(,
    {"name": "Main", "tag": "MainCamera", "components": [{"type": "Camera"}]},
    {"name": "On", "components": [{"type": "ScOn"}]},
    {"name": "Off", "components": [{"type": "ScOf"}]})");
  frame();
  EXPECT_NE(at("/Main").get_component<wf::vcam::CameraDirector>(), nullptr);
  at("/Off").set_active(false);
  frame();
  EXPECT_EQ(at("/Main").get_component<wf::vcam::CameraDirector>(), nullptr);
}

// The world's den view: a cut-scene shows an object whose virtual camera
// follows the player; the main camera is posed from it while shown and left
// alone again once it is hidden.
TEST_F(VcamRigs, ACutSceneViewTakesTheMainCameraWhileShownAndGivesItBack) {
  // View carries both ScOn and ScOf, so showing it hands the camera over and hiding it hands it
  // back. The trigger reaches from -2 to 2 in x, which leaves the walker at x = 10 outside until
  // the test moves it in.
  world(R"(,
    {"name": "Main", "tag": "MainCamera", "position": [0, 20, 0], "components": [{"type": "Camera"}]},
    {"name": "Walker", "tag": "Player", "position": [10, 0, 0],
     "components": [{"type": "CharacterController"}]},
    {"name": "View", "active": false,
     "components": [{"type": "VirtualCamera", "fields": {"followOffset": [0, 2, -5]}},
                    {"type": "CamGetPlayer", "fields": {"follow": "Player"}},
                    {"type": "ScOn"}, {"type": "ScOf"}]},
    {"name": "Screen", "components": [{"type": "Canvas"}],
     "children": [{"name": "Fade", "active": false,
                   "components": [{"type": "Image", "fields": {"color": [0, 0, 0, 0]}}]}]},
    {"name": "Trigger", "position": [0, 1, 0],
     "components": [{"type": "BoxCollider", "fields": {"trigger": true, "size": [4, 3, 4]}},
                    {"type": "CutScene", "fields": {"cutScene": "/View", "time": 2,
                                                     "fadeImage": "/Screen/Fade"}}]})");
  run(2);
  at("/Walker").transform().set_position({0, 0, 0});
  // After 2.1 seconds the view is still shown, and after a further 2 seconds, 4.1 in all, it has
  // been hidden again.
  run_seconds(0.6f + 1.5f);
  ASSERT_TRUE(at("/View").active_self());
  EXPECT_NE(at("/Main").get_component<wf::vcam::CameraDirector>(), nullptr);
  // The walker stands at the origin, so the follow offset itself, (0, 2, -5), is the expected
  // camera position.
  EXPECT_LT(glm::distance(at("/Main").transform().position(), wf::vec3(0, 2, -5)), 0.05f)
      << "posed from the view behind the player";

  run_seconds(2.0f);
  EXPECT_FALSE(at("/View").active_self());
  EXPECT_EQ(at("/Main").get_component<wf::vcam::CameraDirector>(), nullptr);
  // Moved away by hand: a camera still being directed would be pulled back toward (0, 2, -5) in
  // the next frames.
  at("/Main").transform().set_position({0, 20, 0});
  run(3);
  EXPECT_EQ(at("/Main").transform().position(), wf::vec3(0, 20, 0)) << "no longer directed";
}

}  // namespace
}  // namespace game::test
