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

  engine->destroy_now(at("/Player"));
  wf::Object& replacement = engine->create_object("Player2");
  replacement.set_tag("Player");
  run(3);  // a physics step comes within three frames
  EXPECT_EQ(camera.follow.get(), &replacement);
  EXPECT_EQ(rig.gFollowPoint.get(), &replacement);

  engine->destroy_now(replacement);
  run(3);
  EXPECT_FALSE(rig.gFollowPoint) << "nothing tagged Player now";
  EXPECT_EQ(camera.lookAt.get(), &at("/Goal")) << "the look-at target stays";
}

TEST_F(VcamRigs, ScOnAddsTheDirectorAndScOfRemovesIt) {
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

}  // namespace
}  // namespace game::test
