/*
 * Turns input, trigger contacts and forward rays into the player's state, which the physics step
 * copies to the animator. The update order matters, because the door check can end the frame
 * before the rays, the dismount and the swimming. Mounting and dismounting change some flags at
 * once and leave the rest to a coroutine that waits first. Collision and camera turning are
 * switched off and on as a pair. Root motion is turned off for water and for the saddle, where the
 * controller or the horse's bone moves the body instead.
 */
#include "exploration/locomotion_player.h"

#include "exploration/dog_call.h"
#include "exploration/door_control.h"
#include "exploration/horse_control.h"
#include "exploration/world_math.h"
#include "wf/core/engine.h"
#include "wf/core/object.h"
#include "wf/physics/physics_system.h"
#include "wf/render/camera.h"
#include "wf/render/render_settings.h"

namespace game {

namespace {
constexpr float kMountSeconds = 1.6f;
constexpr float kWaterSurface = 8.0f;  // the world's water level, absolute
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
  const wf::Input& input = engine.input();
  const float dt = engine.time().delta();
  _mouseX = input.axis("Mouse X");
  _speed = input.axis("Vertical");
  _strafe = input.axis("Horizontal");
  _run = input.key(wf::Key::LeftShift);
  if (canRotate) face_camera(dt);
  // Pressing E away from a door skips the rest of this frame. The rays test E as held, so a horse
  // or dog can still react from the next frame on.
  if (!pass_door()) return;
  look_ahead();
  // F is read as held, but `dismount` clears `ridingHorse`, so it runs once per ride.
  if (ridingHorse && input.key(wf::Key::F)) dismount();
  if (swimming) swim(dt);
}

void LocomotionPlayer::face_camera(float dt) {
  // Looked up again only when the camera is gone (a scene may replace it),
  // among the cameras rather than the whole scene: a scene without one would
  // otherwise be walked every frame.
  if (!mainCamera) {
    if (const wf::render::Camera* camera = wf::render::Camera::main(wf::engine())) {
      mainCamera = &camera->object();
    }
  }
  const wf::Object* camera = mainCamera.get();
  if (camera == nullptr) return;
  wf::Transform& body = transform();
  const wf::quat goal = wf::look_rotation(camera->transform().forward(), wf::kUp);
  // Turns by a share of the angle that is left: a 0.02 s frame covers 8 percent of it. The clamp
  // keeps a frame longer than 0.25 s from turning past the goal.
  body.set_rotation(heading_only(glm::slerp(body.rotation(), goal, wf::clamp01(4 * dt))));
}

bool LocomotionPlayer::pass_door() {
  if (!wf::engine().input().key_down(wf::Key::E)) return true;
  if (!atDoor || !currentDoor) return false;
  const DoorControl* door = currentDoor->get_component<DoorControl>();
  // A door without a target still uses up the key press and the stored door, but moves nothing and
  // leaves the light as it is.
  if (door != nullptr && door->teleportTo) {
    const wf::Transform& to = door->teleportTo->transform();
    transform().set_position(to.position());
    transform().set_rotation(to.rotation());
    if (wf::render::RenderSettings* look = wf::render::RenderSettings::active()) {
      look->ambientIntensity = door->AmbIntens;
      look->reflectionIntensity = door->ReflIntens;
    }
  }
  // Forgetting the door keeps another press from repeating the passage until a doorway trigger is
  // entered again.
  currentDoor.reset();
  return true;
}

void LocomotionPlayer::look_ahead() {
  const wf::Input& input = wf::engine().input();
  const wf::Transform& body = transform();
  const wf::vec3 origin = body.position() + wf::kUp * 1.0f;
  if (auto hit = wf::physics::raycast(origin, body.forward(), kVaultReach)) {
    if (hit->object != nullptr && hit->object->compare_tag("wall")) {
      // Written only while a wall is within reach: a new press sets the flag, and the next frame
      // that still faces the wall clears it.
      _jumpOverObstcle = input.button_down("Jump") && !_jumpOverObstcle;
    }
  }
  auto hit = wf::physics::raycast(origin, body.forward(), kInteractReach);
  if (!hit || hit->object == nullptr) return;
  if (hit->object->name() == "horse") {
    check_horse(*hit->object);
  } else if (hit->object->name() == "dog" && input.key(wf::Key::E)) {
    call_dog(*hit->object);
  }
}

void LocomotionPlayer::check_horse(wf::Object& horse) {
  // The horse and its mount point are remembered on sight, before E is tested, because the
  // coroutines need them later.
  currentHorse = &horse;
  mountPoint = horse.find_child("horseMountPoint");
  if (!wf::engine().input().key(wf::Key::E)) return;
  if (mountPoint) {
    transform().set_position(mountPoint->transform().position());
    transform().set_rotation(mountPoint->transform().rotation());
  }
  ridingHorse = true;
  TurnOffCollider();
  start_routine(getOnHorse());
  _getOnHorse = true;
}

void LocomotionPlayer::call_dog(wf::Object& dog) {
  for (const auto& component : dog.components()) {
    if (auto* receiver = dynamic_cast<DogCallReceiver*>(component.get())) {
      // Called again on each frame while E is held, so a receiver must cope with repeated calls.
      receiver->answer_player_call();
    }
  }
}

void LocomotionPlayer::dismount() {
  _getOnHorse = false;
  ridingHorse = false;
  set_root_motion(true);
  if (currentHorse) {
    if (auto* horse = currentHorse->get_component<HorseControl>()) horse->canControll = false;
  }
  // Detached before the wait in `getOffHorse`, so the horse no longer carries the player along
  // during it.
  transform().set_parent(nullptr, true);
  start_routine(getOffHorse());
}

void LocomotionPlayer::swim(float dt) {
  const wf::Input& input = wf::engine().input();
  wf::Transform& body = transform();
  if (input.button("Jump")) {
    if (_charCtrl) _charCtrl->move(wf::kUp * (gravity / 2) * dt);
    const wf::vec3 at = body.position();
    // Stops the rise at the surface: a stroke that ends at 8.1 is put back to 8, with x and z
    // kept.
    if (at.y >= kWaterSurface) body.set_position({at.x, kWaterSurface, at.z});
  }
  moveDirection = body.transform_direction({0, -20 * gravity * dt, 2 * input.axis("Vertical")});
  if (_charCtrl) _charCtrl->move(moveDirection * dt);
}

void LocomotionPlayer::on_physics_step() {
  if (!_animator) return;
  const float step = wf::engine().time().delta();
  _animator->set_float("mouseX", _mouseX, 0.3f, step);
  _animator->set_float("Speed", _speed);
  _animator->set_float("Strafe", _strafe);
  _animator->set_bool("Run", _run);
  _animator->set_bool("JumpOverObstcle", _jumpOverObstcle);
  _animator->set_bool("OnHorse", _getOnHorse);
  _animator->set_bool("holding", holding);
  _animator->set_integer("SwingCount", tapCount);
  _animator->set_bool("swimming", swimming);
}

void LocomotionPlayer::on_trigger_enter(wf::physics::Collider& other) {
  wf::Object& zone = other.object();
  if (zone.compare_tag("doorway")) {
    atDoor = true;
    currentDoor = &zone;
  }
  if (zone.compare_tag("underWater")) {
    swimming = true;
    // `swim` moves the controller itself, so root motion is off until the exit handler restores
    // it.
    set_root_motion(false);
  }
}

void LocomotionPlayer::on_trigger_exit(wf::physics::Collider& other) {
  const wf::Object& zone = other.object();
  if (zone.compare_tag("doorway")) {
    atDoor = false;
    currentDoor.reset();
  }
  if (zone.compare_tag("underWater")) {
    swimming = false;
    set_root_motion(true);
  }
}

void LocomotionPlayer::TurnOffCollider() {
  if (_charCtrl) _charCtrl->set_enabled(false);
  canRotate = false;
}

void LocomotionPlayer::TurnOnCollider() {
  if (_charCtrl) _charCtrl->set_enabled(true);
  canRotate = true;
  // `look_ahead` leaves this flag alone once no wall is near, so without this line a vault could
  // stay set after the wall is behind the player.
  _jumpOverObstcle = false;
}

void LocomotionPlayer::footStep() {
  if (ridingHorse) return;
  auto& sounds = waterWalk ? m_FootstepSoundsWater : m_FootstepSoundsGround;
  if (sounds.empty()) return;  // nothing to play; the scene is expected to fill both lists
  // The result is used as an index, so this relies on the integer range leaving out its upper
  // bound.
  const int n = wf::engine().random().range(0, static_cast<int>(sounds.size()));
  const wf::Asset<wf::audio::Sound> played = sounds[n];
  if (m_AudioSource) {
    m_AudioSource->clip = played;
    m_AudioSource->play_one_shot(played);
  }
  // Swaps the played sound with the first, which needs the copy made above. The list keeps its
  // contents: after C is played from A, B, C it holds C, B, A.
  sounds[n] = sounds[0];
  sounds[0] = played;
}

void LocomotionPlayer::landing() {
  if (!m_AudioSource) return;
  m_AudioSource->clip = landingSound;
  m_AudioSource->play_one_shot(landingSound);
}

void LocomotionPlayer::set_root_motion(bool on) {
  if (_animator) _animator->set_root_motion(on);
}

wf::Routine LocomotionPlayer::getOnHorse() {
  co_await wf::wait_seconds(kMountSeconds);
  set_root_motion(false);
  // Each missing link ends the sequence at its own point: without a horse no control is given, and
  // without a bone the rider gets control but is not attached.
  if (!currentHorse) co_return;
  auto* horse = currentHorse->get_component<HorseControl>();
  if (horse == nullptr) co_return;
  horse->canControll = true;
  if (!horse->backBone) co_return;
  wf::Transform& body = transform();
  body.set_parent(&horse->backBone->transform(), true);
  // Set after the parenting, so the body starts 0.1 above the bone and follows it from there.
  body.set_position(horse->backBone->transform().position() + wf::kUp * 0.1f);
  if (horse->horseSaddle) body.set_rotation(horse->horseSaddle->transform().rotation());
}

wf::Routine LocomotionPlayer::getOffHorse() {
  co_await wf::wait_seconds(kMountSeconds);
  const float t = 10 * wf::engine().time().delta();
  wf::Transform& body = transform();
  if (mountPoint) {
    const wf::Transform& pose = mountPoint->transform();
    body.set_position(slerp_vectors(body.position(), pose.position(), t));
    body.set_rotation(glm::slerp(body.rotation(), pose.rotation(), wf::clamp01(t)));
  }
  // Comes last, so the controller stays off while the body's pose is set directly.
  TurnOnCollider();
}

}  // namespace game
