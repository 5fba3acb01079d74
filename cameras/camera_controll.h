#pragma once
// A viewer's camera: orbits `target` while the primary pointer button is
// held, zooms in proportion with the scroll wheel between `minDistance`
// and `maxDistance`, and glides toward its goal position at `cameraSpeed`.
// It works only while both `target` and `cam` are set.

#include "wf/core/component.h"
#include "wf/core/reflect.h"

namespace game {

class CameraControll : public wf::Component {
 public:
  WF_COMPONENT_TYPE(CameraControll)

  wf::ObjectRef target;
  wf::ObjectRef cam;
  float distance = 10;
  int cameraSpeed = 5;
  int minDistance = 5;
  int maxDistance = 20;

  void on_start() override;
  void on_update() override;

  // Wraps once by 360 degrees either way, then clamps to [min, max].
  static float ClampAngle(float angle, float min, float max);

  float yaw() const { return x; }
  float pitch() const { return y; }

 private:
  float xSpeed = 175;
  float ySpeed = 75;
  int yMinLimit = 20;
  int yMaxLimit = 80;
  float x = 0;
  float y = 0;
};

}  // namespace game
