#pragma once
// The player character of the exploration world.
//
// Every frame: reads the movement input, turns toward the main camera's
// direction, passes doors with E, arms a vault over a "wall", mounts a
// "horse" while E is held, calls a "dog", dismounts with F and, in water,
// moves the capsule itself. Every physics step it copies its state into the
// animation's parameters; on foot the animation's root motion moves it.
// Creatures read and lower `health` and read `alive`; the orbit camera reads
// `swimming`.

#include <vector>

#include "wf/animation/state_machine.h"
#include "wf/audio/audio_source.h"
#include "wf/core/asset.h"
#include "wf/core/component.h"
#include "wf/core/math.h"
#include "wf/core/reflect.h"
#include "wf/physics/character_controller.h"

namespace game {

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

  // State the tests and the dump read.
  bool vaulting() const { return _jumpOverObstcle; }
  bool on_horse() const { return _getOnHorse; }
  wf::vec3 swim_velocity() const { return moveDirection; }

 private:
  void face_camera(float dt);
  // False when the E key went down outside a door: the frame ends there.
  bool pass_door();
  void look_ahead();
  void check_horse(wf::Object& horse);
  void call_dog(wf::Object& dog);
  void dismount();
  void swim(float dt);
  void set_root_motion(bool on);

  wf::ObjectRef mountPoint;
  wf::ObjectRef mainCamera;
  wf::vec3 moveDirection{0, 0, 0};
  wf::Ref<wf::animation::AnimationStateMachine> _animator;
  wf::Ref<wf::physics::CharacterController> _charCtrl;
  wf::Ref<wf::audio::AudioSource> m_AudioSource;
  bool _getOnHorse = false;
  bool _jumpOverObstcle = false;
  float _mouseX = 0;
};

}  // namespace game
