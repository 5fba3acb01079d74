#pragma once
// The camera director: while present and enabled on a camera's object (the
// main camera), it poses that object from the live virtual camera every
// frame, in the systems' after-update slot, after every after-update step
// has moved what the cameras follow. When the live camera changes it blends
// from the pose shown to the new camera's over `defaultBlend` seconds. It
// can be added and removed at run time; without it the camera is left to
// whatever else moves it.

#include "wf/core/component.h"
#include "wf/core/ref.h"
#include "wf/core/reflect.h"
#include "wf/vcam/rig.h"

namespace wf::vcam {

class VirtualCamera;

class CameraDirector : public Component {
 public:
  WF_COMPONENT_TYPE(CameraDirector)

  float defaultBlend = 0.5f;  // seconds; 0 cuts

  void on_enable() override;
  void on_disable() override;

  // The virtual camera the director follows now, or null.
  VirtualCamera* live() const { return live_.get(); }
  bool blending() const { return blend_left_ > 0; }

  // The frame's posing; the system calls it with the live camera and the
  // pose it solved for this frame.
  void direct(VirtualCamera& chosen, const Pose& pose, float dt);

 private:
  Ref<VirtualCamera> live_;
  Pose blend_from_;
  float blend_left_ = 0;
  float blend_length_ = 0;
  bool directed_ = false;  // posed since enabled: a change of camera blends
};

}  // namespace wf::vcam
