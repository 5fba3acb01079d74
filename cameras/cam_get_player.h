#pragma once
// Binds the virtual camera on this object to the objects that carry given
// tags: when enabled, and again every physics step, so that a player object
// replaced during play is picked up at once. An empty tag leaves that target
// alone; a tag that finds nothing leaves the previous target in place.

#include <string>

#include "wf/core/component.h"
#include "wf/core/math.h"
#include "wf/core/reflect.h"
#include "wf/vcam/virtual_camera.h"

namespace game {

class CamGetPlayer : public wf::Component {
 public:
  WF_COMPONENT_TYPE(CamGetPlayer)

  std::string follow;  // tag of what the virtual camera follows
  std::string look;    // tag of what it looks at
  wf::ObjectRef gFollowPoint;
  wf::ObjectRef gLookatPoint;
  wf::vec3 refpos{0, 0, 0};
  wf::vec3 refrotation{0, 0, 0};  // Euler angles, degrees
  bool x = false;                 // apply the reference pose when enabled

  void on_enable() override;
  void on_physics_step() override;

 private:
  void bind();

  wf::Ref<wf::vcam::VirtualCamera> vCam;
};

}  // namespace game
