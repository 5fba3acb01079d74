#pragma once
// The rider's side of the horse. The 3-unit ray finding an object named
// "horse" records it and its "horseMountPoint"; E held there mounts: the
// rider snaps to the mount point, its capsule goes off, and 1.6 s later the
// mount sequence seats it on the horse's back and gives the horse control.
// F held once seated dismounts: the rider is let go, the horse stops, and
// 1.6 s later the dismount sequence brings it back toward the mount point
// and turns its capsule on.
//
// F before the rider is seated is ignored, and E during a dismount starts
// no mount, so the capsule is never turned on inside the horse.

#include "wf/core/ref.h"
#include "wf/core/routine.h"

namespace wf {
class Object;
}

namespace game {

class LocomotionPlayer;

class HorseRider {
 public:
  // Every frame the ray finds a horse within 3 units.
  void check_horse(LocomotionPlayer& player, wf::Object& horse, bool use_held);
  // Every frame: F held while seated starts the dismount.
  void check_dismount(LocomotionPlayer& player, bool off_held);
  // Off the horse at once, beside it, with every pending sequence dropped.
  void fall_off(LocomotionPlayer& player);

  wf::Routine mount_sequence(LocomotionPlayer& player);
  wf::Routine dismount_sequence(LocomotionPlayer& player);

  bool on_horse() const { return onHorse_; }
  // Riding, with every mount sequence done.
  bool seated() const { return onHorse_ && mounting_ == 0; }
  bool dismounting() const { return dismounting_; }

 private:
  void let_go_of_horse(LocomotionPlayer& player);

  wf::ObjectRef mountPoint_;
  bool onHorse_ = false;  // drives the animation's "OnHorse"
  int mounting_ = 0;      // mount sequences still waiting
  bool dismounting_ = false;
};

}  // namespace game
