/*
 * Runs the player's rooms on each update and hands the results to the animation on each physics
 * step. The order in on_update matters: the controls are sampled first, and reach_ is then settled
 * in stages, with the doorway first, the ray's horse or dog next and the dismount last. The state
 * set there stays in members, because on_physics_step reads it later and may run at a different
 * rate. Trigger events switch the doorway and swimming states between updates.
 */
#include "exploration/locomotion_player.h"

#include "exploration/door_passage.h"
#include "wf/core/engine.h"
#include "wf/core/object.h"
#include "wf/physics/physics_system.h"

namespace game {

namespace {
constexpr float kVaultReach = 1.0f;
constexpr float kInteractReach = 3.0f;
}  // namespace

void LocomotionPlayer::describe(wf::TypeBuilder<LocomotionPlayer>& t) {
  t.field("currentHorse", &LocomotionPlayer::currentHorse);
  t.field("currentDoor", &LocomotionPlayer::currentDoor);
  t.field("atDoor", &LocomotionPlayer::atDoor);
  t.field("m_FootstepSoundsGround", &LocomotionPlayer::m_FootstepSoundsGround);
  t.field("m_FootstepSoundsWater", &LocomotionPlayer::m_FootstepSoundsWater);
  t.field("landingSound", &LocomotionPlayer::landingSound);
  t.field("swimming", &LocomotionPlayer::swimming);
  t.field("_run", &LocomotionPlayer::_run);
  t.field("ridingHorse", &LocomotionPlayer::ridingHorse);
  t.field("canRotate", &LocomotionPlayer::canRotate);
  t.field("holding", &LocomotionPlayer::holding);
  t.field("alive", &LocomotionPlayer::alive);
  t.field("waterWalk", &LocomotionPlayer::waterWalk);
  t.field("_speed", &LocomotionPlayer::_speed);
  t.field("_strafe", &LocomotionPlayer::_strafe);
  t.field("gravity", &LocomotionPlayer::gravity);
  t.field("health", &LocomotionPlayer::health);
  t.field("tapCount", &LocomotionPlayer::tapCount);
  t.method("TurnOffCollider", &LocomotionPlayer::TurnOffCollider);
  t.method("TurnOnCollider", &LocomotionPlayer::TurnOnCollider);
  t.method("footStep", &LocomotionPlayer::footStep);
  t.method("landing", &LocomotionPlayer::landing);
  t.routine("getOnHorse", &LocomotionPlayer::getOnHorse);
  t.routine("getOffHorse", &LocomotionPlayer::getOffHorse);
}
WF_REGISTER_COMPONENT(LocomotionPlayer);

void LocomotionPlayer::on_start() {
  _animator = get_component<wf::animation::AnimationStateMachine>();
  _charCtrl = get_component<wf::physics::CharacterController>();
  m_AudioSource = get_component<wf::audio::AudioSource>();
}

void LocomotionPlayer::on_update() {
  wf::Engine& engine = wf::engine();
  const float dt = engine.time().delta();
  controls_ = read_controls(engine.input());
  _speed = controls_.vertical;
  _strafe = controls_.horizontal;
  _run = controls_.run;
  if (canRotate) facing_.turn(transform(), dt);
  // Starts afresh each update, so a horse or dog seen last frame does not linger. Both conditions
  // are needed, since a passage clears currentDoor.
  reach_ = atDoor && currentDoor ? Reach::door : Reach::none;
  // When pass_door returns false the rest of the frame is skipped: no ray is cast, no dismount is
  // checked and the swimmer does not move.
  if (!pass_door(*this, controls_.useDown)) return;
  look_ahead(controls_);
  rider_.check_dismount(*this, controls_.offHeld);
  // Comes after look_ahead so that it overrides what the ray or the doorway put there: once
  // seated, getting off is what the prompt offers.
  if (seated()) reach_ = Reach::dismount;
  if (swimming) swimmer_.swim(*this, controls_.vertical, controls_.jumpHeld, dt);
}

void LocomotionPlayer::look_ahead(const PlayerControls& controls) {
  const wf::Transform& body = transform();
  // Both rays start 1 unit above the body's position, not at its origin.
  const wf::vec3 origin = body.position() + wf::kUp * 1.0f;
  const auto near = wf::physics::raycast(origin, body.forward(), kVaultReach);
  // Called on every look, wall or not; VaultPulse itself ignores a frame without a wall, so an
  // armed pulse survives turning away from it.
  vault_.look(near && near->object != nullptr && near->object->compare_tag("wall"),
              controls.jumpDown);
  const auto hit = wf::physics::raycast(origin, body.forward(), kInteractReach);
  wf::Object* thing = hit ? hit->object : nullptr;
  const bool dog = thing != nullptr && thing->name() == "dog";
  // Comes before the early return below, so the dog caller is also told, with null, that no dog is
  // ahead.
  dog_.look(dog ? thing : nullptr, controls.useHeld);
  if (thing == nullptr) return;
  if (thing->name() == "horse") {
    rider_.check_horse(*this, *thing, controls.useHeld);
    // A horse replaces a door already in reach, while a dog only fills an empty reach. In a
    // doorway facing a dog the prompt therefore stays with the door. During a dismount the horse
    // is not offered, as E would start no mount then.
    if (!ridingHorse && !rider_.dismounting()) reach_ = Reach::horse;
  } else if (dog && reach_ == Reach::none) {
    reach_ = Reach::dog;
  }
}

void LocomotionPlayer::on_physics_step() {
  const bool vault = vault_.armed();
  // Marked before the animator check, so that the pulse counts as delivered even without an
  // animator. VaultPulse::look leaves an armed but unwritten pulse untouched, and it would
  // otherwise stay armed until TurnOnCollider.
  vault_.written();
  if (!_animator) return;
  const float step = wf::engine().time().delta();
  _animator->set_float("mouseX", controls_.mouseX, 0.3f, step);
  _animator->set_float("Speed", _speed);
  _animator->set_float("Strafe", _strafe);
  _animator->set_bool("Run", _run);
  _animator->set_bool("JumpOverObstcle", vault);
  _animator->set_bool("OnHorse", rider_.on_horse());
  _animator->set_bool("holding", holding);
  _animator->set_integer("SwingCount", tapCount);
  _animator->set_bool("swimming", swimming);
}

void LocomotionPlayer::on_trigger_enter(wf::physics::Collider& other) {
  wf::Object& zone = other.object();
  if (zone.compare_tag("doorway")) enter_doorway(*this, zone);
  if (zone.compare_tag("underWater")) swimmer_.enter(*this, zone);
}

void LocomotionPlayer::on_trigger_exit(wf::physics::Collider& other) {
  const wf::Object& zone = other.object();
  if (zone.compare_tag("doorway")) leave_doorway(*this);
  if (zone.compare_tag("underWater")) swimmer_.leave(*this);
}

// Stops turning as well as collision: with canRotate false, on_update no longer turns the body
// toward the camera. Pair it with TurnOnCollider, or the player stays locked in its heading.
void LocomotionPlayer::TurnOffCollider() {
  if (_charCtrl) _charCtrl->set_enabled(false);
  canRotate = false;
}

// Also drops a vault pulse that is still armed, so the animation does not read the same press
// again once the capsule is back.
void LocomotionPlayer::TurnOnCollider() {
  if (_charCtrl) _charCtrl->set_enabled(true);
  canRotate = true;
  vault_.clear();
}

void LocomotionPlayer::set_root_motion(bool on) {
  if (_animator) _animator->set_root_motion(on);
}

void LocomotionPlayer::fall_off_horse() {
  rider_.fall_off(*this);
}

wf::Routine LocomotionPlayer::getOnHorse() {
  return rider_.mount_sequence(*this);
}

wf::Routine LocomotionPlayer::getOffHorse() {
  return rider_.dismount_sequence(*this);
}

}  // namespace game
