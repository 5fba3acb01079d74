#pragma once
// Swimming: inside an "underWater" trigger the player's capsule is moved by
// this room instead of the animation. Forward and back go at 2 units a
// second at full input; the swimmer sinks at gravity / 3 units a second and,
// while "Jump" is held, rises at gravity / 2, held at the surface of the
// trigger's Water once it reaches it. Both are rates per second, so the
// same hold surfaces in the same time at any frame rate.
//
// Leaving the water, by any way, gives the scene back the fog it had when
// the player went in.

#include "exploration/water.h"
#include "wf/core/math.h"
#include "wf/core/ref.h"

namespace wf {
class Object;
}

namespace game {

class LocomotionPlayer;

class Swimmer {
 public:
  void enter(LocomotionPlayer& player, const wf::Object& zone);
  void leave(LocomotionPlayer& player);
  void swim(LocomotionPlayer& player, float vertical, bool rise, float dt);

  wf::vec3 velocity() const { return velocity_; }

 private:
  struct FogLook {
    float start = 0;
    float end = 0;
    wf::Color color{0, 0, 0, 1};
  };

  wf::Ref<Water> water_;  // the water swum in
  wf::vec3 velocity_{0, 0, 0};
  FogLook dryFog_;
  bool haveDryFog_ = false;
};

}  // namespace game
