#pragma once
// The world's third-person camera. It orbits a point on the player with
// "Mouse X" (yaw, faster the farther out it is) and "Mouse Y" (pitch within
// [yMinLimit, yMaxLimit]); a line cast toward the target pulls it in front
// of what stands in the way; while the player swims it switches the fog
// between an underwater and an above-water look. It runs after every
// frame's updates so that it follows the pose the player reached.

#include "exploration/locomotion_player.h"
#include "wf/core/component.h"
#include "wf/core/math.h"
#include "wf/core/reflect.h"

namespace game {

class MouseOrbitImproved : public wf::Component {
 public:
  WF_COMPONENT_TYPE(MouseOrbitImproved)

  wf::ObjectRef PlayerCamTarget;  // the point on the player that the camera orbits
  float tempDist = 0;
  float distance = 5;
  float xSpeed = 120;
  float ySpeed = 120;
  float yMinLimit = -20;
  float yMaxLimit = 80;
  float distanceMax = 15;
  wf::Color underWater{0.1f, 0.3f, 0.38f, 1};
  wf::Color aboveWater{0.62f, 0.72f, 0.82f, 1};
  wf::Color CurrentColor{0.62f, 0.72f, 0.82f, 1};

  void on_start() override;
  void on_update() override;
  void on_after_update() override;

  void AvoidCollisions();
  void ChangeFog();
  // Wraps once by 720 degrees either way, then clamps to [min, max].
  static float ClampAngle(float angle, float min, float max);

  float yaw() const { return x; }
  float pitch() const { return y; }
  wf::vec3 obstruction() const { return wallHitPos; }

 private:
  wf::ObjectRef target;
  wf::vec3 wallHitPos{0, 0, 0};
  float x = 0;
  float y = 0;
  wf::ObjectRef objPlayer;
  wf::Ref<LocomotionPlayer> PlayerControlScr;
  wf::ObjectRef mainCamera;  // where the line cast starts; looked up again when gone
};

}  // namespace game
