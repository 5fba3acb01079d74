/*
 * Takes the player through mounting, riding and dismounting. Each change sets its flags at once
 * and leaves the rest to a routine that waits 1.6 s: the mount routine then gives the horse
 * control and attaches the player to it, the dismount routine moves the player toward the mount
 * point and turns the collider back on. A fall cuts this short from whichever stage it is in.
 */
#include "exploration/horse_rider.h"

#include "exploration/horse_control.h"
#include "exploration/locomotion_player.h"
#include "exploration/world_math.h"
#include "wf/core/engine.h"
#include "wf/core/object.h"

namespace game {

namespace {
constexpr float kMountSeconds = 1.6f;
}

void HorseRider::check_horse(LocomotionPlayer& player, wf::Object& horse, bool use_held) {
  // The horse and mount point are recorded even without E, since the dismount and fall code use
  // them later.
  player.currentHorse = &horse;
  mountPoint_ = horse.find_child("horseMountPoint");
  if (!use_held || dismounting_) return;
  if (mountPoint_) {
    player.transform().set_position(mountPoint_->transform().position());
    player.transform().set_rotation(mountPoint_->transform().rotation());
  }
  player.ridingHorse = true;
  player.TurnOffCollider();
  ++mounting_;
  player.start_routine(player.getOnHorse());
  onHorse_ = true;
}

void HorseRider::check_dismount(LocomotionPlayer& player, bool off_held) {
  if (!player.ridingHorse || !off_held || !seated()) return;
  onHorse_ = false;
  player.ridingHorse = false;
  player.set_root_motion(true);
  let_go_of_horse(player);
  dismounting_ = true;
  player.start_routine(player.getOffHorse());
}

void HorseRider::fall_off(LocomotionPlayer& player) {
  if (!player.ridingHorse && mounting_ == 0 && !dismounting_) return;
  // Stopped first, or a waiting mount would still seat the player. A stopped routine never reaches
  // its own bookkeeping, so the count and flag are reset here by hand.
  player.stop_all_routines();
  mounting_ = 0;
  dismounting_ = false;
  onHorse_ = false;
  player.ridingHorse = false;
  let_go_of_horse(player);
  if (mountPoint_) player.transform().set_position(mountPoint_->transform().position());
  player.set_root_motion(!player.swimming);
}

void HorseRider::let_go_of_horse(LocomotionPlayer& player) {
  if (player.currentHorse) {
    if (auto* horse = player.currentHorse->get_component<HorseControl>())
      horse->canControll = false;
  }
  player.transform().set_parent(nullptr, true);
}

wf::Routine HorseRider::mount_sequence(LocomotionPlayer& player) {
  co_await wf::wait_seconds(kMountSeconds);
  // Counted down before the early exits, so a vanished horse does not leave a mount pending.
  --mounting_;
  player.set_root_motion(false);
  if (!player.currentHorse) co_return;
  auto* horse = player.currentHorse->get_component<HorseControl>();
  if (horse == nullptr) co_return;
  horse->canControll = true;
  if (!horse->backBone) co_return;
  wf::Transform& body = player.transform();
  body.set_parent(&horse->backBone->transform(), true);
  body.set_position(horse->backBone->transform().position() + wf::kUp * 0.1f);
  if (horse->horseSaddle) body.set_rotation(horse->horseSaddle->transform().rotation());
}

wf::Routine HorseRider::dismount_sequence(LocomotionPlayer& player) {
  co_await wf::wait_seconds(kMountSeconds);
  const float t = 10 * wf::engine().time().delta();
  wf::Transform& body = player.transform();
  if (mountPoint_) {
    const wf::Transform& pose = mountPoint_->transform();
    body.set_position(slerp_vectors(body.position(), pose.position(), t));
    body.set_rotation(glm::slerp(body.rotation(), pose.rotation(), wf::clamp01(t)));
  }
  // Until this is cleared, check_horse refuses a new mount.
  dismounting_ = false;
  player.TurnOnCollider();
}

}  // namespace game
