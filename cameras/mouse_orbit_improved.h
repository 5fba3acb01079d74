#pragma once
// The world's third-person camera. It orbits a point on the player with
// "Mouse X" (yaw, faster the farther out it is) and "Mouse Y" (pitch within
// [yMinLimit, yMaxLimit]). With nothing in the way it eases to
// `restDistance`; a ray cast back from the target toward that place pulls it
// at once in front of whatever stands in the way, and once the way is clear
// again it eases back out. While the player lies fallen it looks down at the
// body from closer by, until the player stands again. While the player swims
// it switches the fog between an underwater and an above-water look, the
// first once the player's feet are 0.8 under the surface of a Water. It runs
// after every frame's updates so that it follows the pose the player reached.

#include <optional>
#include <vector>

#include "exploration/locomotion_player.h"
#include "exploration/water.h"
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
  float distanceMax = 15;  // the farthest it ever stands
  float restDistance = 6;  // where it stands with nothing in the way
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

  // Seen from closer and higher while the player lies fallen.
  static constexpr float kFallenDistance = 4.5f;
  static constexpr float kFallenPitch = 40;
  // How far in front of an obstruction it stops, and how near it may come.
  static constexpr float kClearance = 0.3f;
  static constexpr float kNearest = 0.5f;

  float yaw() const { return x; }
  float pitch() const { return y; }
  // Where this frame's ray met an obstruction; empty while the way is clear.
  std::optional<wf::vec3> obstruction() const { return wallHitPos; }

 private:
  bool player_fallen() const;
  // Toward the fallen view while the player lies, then back.
  void ease_pitch(bool turned_by_hand);
  // The point orbited: the target, or just above a fallen body.
  wf::vec3 focus() const;
  bool player_under_water() const;

  wf::ObjectRef target;
  std::optional<wf::vec3> wallHitPos;
  std::optional<float> standing_pitch;  // the pitch before the player fell
  float x = 0;
  float y = 0;
  wf::ObjectRef objPlayer;
  wf::Ref<LocomotionPlayer> PlayerControlScr;
  std::vector<wf::Ref<Water>> waters_;  // looked up once, at start
};

}  // namespace game
