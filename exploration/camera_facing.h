#pragma once
// Turns the player, level, toward where the main camera looks: a spherical
// step of 4 x frame time toward the camera's heading each frame.

#include "wf/core/ref.h"

namespace wf {
class Transform;
}

namespace game {

class CameraFacing {
 public:
  void turn(wf::Transform& body, float dt);

 private:
  // Looked up again only when the camera is gone (a scene may replace it),
  // among the cameras rather than the whole scene.
  wf::ObjectRef camera_;
};

}  // namespace game
