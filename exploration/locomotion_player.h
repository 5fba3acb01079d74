#pragma once
// The player character of the exploration world.
//
// This component holds the player's state and runs its rooms in order each
// frame: the controls are read (player_controls), the body turns toward the
// camera's view (camera_facing), E passes a door (door_passage), the ray
// ahead arms a vault (vault_pulse), mounts a horse or dismounts
// (horse_rider), calls a dog (dog_caller), and in water the swimmer moves
// the capsule (swimmer). Animation events play footsteps (player_sounds).
// Every physics step copies the state into the animation's parameters; on
// foot the animation's root motion moves it. Creatures read and lower
// `health` and read `alive`; the orbit camera reads `swimming`.

#include <vector>

#include "exploration/camera_facing.h"
#include "exploration/dog_caller.h"
#include "exploration/horse_rider.h"
#include "exploration/player_controls.h"
#include "exploration/swimmer.h"
#include "exploration/vault_pulse.h"
#include "wf/animation/state_machine.h"
#include "wf/audio/audio_source.h"
#include "wf/core/asset.h"
#include "wf/core/component.h"
#include "wf/core/math.h"
#include "wf/core/reflect.h"
#include "wf/physics/character_controller.h"

namespace game {

// What E (or F) would do now, for the on-screen prompt.
enum class Reach { none, door, horse, dog, dismount };

class LocomotionPlayer : public wf::Component {
 public:
  WF_COMPONENT_TYPE(LocomotionPlayer)

  wf::ObjectRef currentHorse;  // the horse last found by the interaction ray
  wf::ObjectRef currentDoor;   // the doorway trigger stood in; cleared by a passage
  bool atDoor = false;
  std::vector<wf::Asset<wf::audio::Sound>> m_FootstepSoundsGround;
  std::vector<wf::Asset<wf::audio::Sound>> m_FootstepSoundsWater;
  wf::Asset<wf::audio::Sound> landingSound;
  bool swimming = false;
  bool _run = false;
  bool ridingHorse = false;
  bool canRotate = true;
  bool holding = false;
  bool alive = true;
  bool waterWalk = false;
  float _speed = 0;
  float _strafe = 0;
  float gravity = 1;
  float health = 100;
  int tapCount = 0;

  void on_start() override;
  void on_update() override;
  void on_physics_step() override;
  void on_trigger_enter(wf::physics::Collider& other) override;
  void on_trigger_exit(wf::physics::Collider& other) override;

  // Called by the character's animation clips at their timed events.
  void TurnOffCollider();
  void TurnOnCollider();
  void footStep();
  void landing();

  // The mount and dismount sequences, finished 1.6 s after they start.
  wf::Routine getOnHorse();
  wf::Routine getOffHorse();

  // Death takes the rider off the horse at once (see HorseRider::fall_off).
  void fall_off_horse();

  // The body the rooms act on.
  wf::physics::CharacterController* capsule() const { return _charCtrl.get(); }
  wf::audio::AudioSource* audio() const { return m_AudioSource.get(); }
  void set_root_motion(bool on);

  // State the tests, the dump and the prompt read.
  bool vaulting() const { return vault_.armed(); }
  bool on_horse() const { return rider_.on_horse(); }
  bool seated() const { return rider_.seated(); }
  const HorseRider& rider() const { return rider_; }
  wf::vec3 swim_velocity() const { return swimmer_.velocity(); }
  Reach reach() const { return reach_; }

 private:
  // The ray ahead: the vault within 1 unit, then the horse or the dog within 3.
  void look_ahead(const PlayerControls& controls);

  PlayerControls controls_;
  CameraFacing facing_;
  VaultPulse vault_;
  HorseRider rider_;
  DogCaller dog_;
  Swimmer swimmer_;
  Reach reach_ = Reach::none;
  wf::Ref<wf::animation::AnimationStateMachine> _animator;
  wf::Ref<wf::physics::CharacterController> _charCtrl;
  wf::Ref<wf::audio::AudioSource> m_AudioSource;
};

}  // namespace game
