#include "cameras/mouse_orbit_improved.h"

#include "wf/core/engine.h"
#include "wf/core/object.h"
#include "wf/physics/collider.h"
#include "wf/physics/physics_system.h"
#include "wf/render/render_settings.h"

namespace game {

namespace {
// The player's feet this far under the water's surface put the camera's
// view under water.
constexpr float kUnderWaterDepth = 0.8f;

// The fallen body is looked at from this high above its feet.
constexpr float kFallenFocusHeight = 0.5f;
// Casts through at most this many of the player's own colliders.
constexpr int kMaxPlayerHits = 4;

// Whether a hit belongs to the player's own body (which the camera looks at
// and must not be pulled in front of).
bool on_player(const wf::physics::RaycastHit& hit, const wf::Object* player) {
  if (player == nullptr) return false;
  const wf::Object* hit_object = hit.collider != nullptr ? &hit.collider->object() : hit.object;
  return hit_object != nullptr &&
         (hit_object == player || hit_object->transform().is_descendant_of(player->transform()));
}

// The share of a gap that the distance, the pitch and the fog colour close
// in one frame.
float easing() {
  return wf::clamp01(5 * wf::engine().time().delta());
}

// The first hit along the ray that is not the player's own body.
std::optional<wf::physics::RaycastHit> first_obstruction(wf::vec3 from, wf::vec3 direction,
                                                         float length, const wf::Object* player) {
  float travelled = 0;
  for (int i = 0; i < kMaxPlayerHits; ++i) {
    auto hit = wf::physics::raycast(from, direction, length - travelled);
    if (!hit || !on_player(*hit, player)) {
      if (hit) hit->distance += travelled;
      return hit;
    }
    // Go on from just past the player's collider.
    const float step = hit->distance + 0.01f;
    travelled += step;
    from += direction * step;
    if (travelled >= length) break;
  }
  return std::nullopt;
}
}  // namespace

void MouseOrbitImproved::describe(wf::TypeBuilder<MouseOrbitImproved>& t) {
  t.field("PlayerCamTarget", &MouseOrbitImproved::PlayerCamTarget);
  t.field("tempDist", &MouseOrbitImproved::tempDist);
  t.field("distance", &MouseOrbitImproved::distance);
  t.field("xSpeed", &MouseOrbitImproved::xSpeed);
  t.field("ySpeed", &MouseOrbitImproved::ySpeed);
  t.field("yMinLimit", &MouseOrbitImproved::yMinLimit);
  t.field("yMaxLimit", &MouseOrbitImproved::yMaxLimit);
  t.field("distanceMax", &MouseOrbitImproved::distanceMax);
  t.field("restDistance", &MouseOrbitImproved::restDistance);
  t.field("underWater", &MouseOrbitImproved::underWater);
  t.field("aboveWater", &MouseOrbitImproved::aboveWater);
  t.field("CurrentColor", &MouseOrbitImproved::CurrentColor);
  t.method("AvoidCollisions", &MouseOrbitImproved::AvoidCollisions);
  t.method("ChangeFog", &MouseOrbitImproved::ChangeFog);
}
WF_REGISTER_COMPONENT(MouseOrbitImproved);

float MouseOrbitImproved::ClampAngle(float angle, float min, float max) {
  if (angle < -720) angle += 720;
  if (angle > 720) angle -= 720;
  return std::clamp(angle, min, max);
}

void MouseOrbitImproved::on_start() {
  wf::Engine& engine = wf::engine();
  objPlayer = engine.find_with_tag("Player");
  if (objPlayer) PlayerControlScr = objPlayer->get_component<LocomotionPlayer>();
  for (Water* water : engine.find_components<Water>()) waters_.emplace_back(water);
  engine.input().set_pointer_locked(true);
  engine.input().set_pointer_visible(false);
  const wf::vec3 angles = transform().local_euler_degrees();
  x = angles.y;
  y = angles.x;
}

void MouseOrbitImproved::on_update() {
  target = PlayerCamTarget;
}

void MouseOrbitImproved::on_after_update() {
  if (!target) return;
  const wf::Input& input = wf::engine().input();
  AvoidCollisions();
  ChangeFog();
  x += input.axis("Mouse X") * xSpeed * distance * 0.02f;
  y -= input.axis("Mouse Y") * ySpeed * 0.02f;
  ease_pitch(input.axis("Mouse Y") != 0);
  y = ClampAngle(y, yMinLimit, yMaxLimit);
  const wf::quat rotation = wf::euler_degrees({y, x, 0});
  const wf::vec3 position = focus() + rotation * wf::vec3(0, 0, -distance);
  transform().set_rotation(rotation);
  transform().set_position(position);
}

void MouseOrbitImproved::ease_pitch(bool turned_by_hand) {
  if (player_fallen()) {
    if (!standing_pitch) standing_pitch = y;
    y += (kFallenPitch - y) * easing();
    return;
  }
  if (!standing_pitch) return;
  // Back to the pitch it had before the fall, unless the player takes over.
  y += (*standing_pitch - y) * easing();
  if (turned_by_hand || std::abs(*standing_pitch - y) < 0.1f) standing_pitch.reset();
}

bool MouseOrbitImproved::player_fallen() const {
  return PlayerControlScr && !PlayerControlScr->alive && objPlayer;
}

wf::vec3 MouseOrbitImproved::focus() const {
  if (player_fallen()) return objPlayer->transform().position() + wf::kUp * kFallenFocusHeight;
  return target->transform().position();
}

void MouseOrbitImproved::AvoidCollisions() {
  if (!target) return;
  const float wanted = std::min(player_fallen() ? kFallenDistance : restDistance, distanceMax);
  // Back from the focus, the way the camera looks from.
  const wf::vec3 back = wf::euler_degrees({y, x, 0}) * wf::vec3(0, 0, -1);
  const auto hit = first_obstruction(focus(), back, wanted + kClearance, objPlayer.get());
  wallHitPos.reset();
  tempDist = wanted;
  if (hit) {
    wallHitPos = hit->point;
    tempDist = std::max(hit->distance - kClearance, kNearest);
  }
  if (hit && tempDist < distance) {
    distance = tempDist;  // never behind what stands in the way
  } else {
    distance += (tempDist - distance) * easing();
  }
}

bool MouseOrbitImproved::player_under_water() const {
  const wf::vec3 feet = objPlayer->transform().position();
  for (const wf::Ref<Water>& water : waters_) {
    if (!water) continue;
    const float below = water->surface - kUnderWaterDepth;
    if (feet.y <= below && water->covers({feet.x, below, feet.z})) return true;
  }
  return false;
}

void MouseOrbitImproved::ChangeFog() {
  if (!PlayerControlScr || !PlayerControlScr->swimming || !objPlayer) return;
  wf::render::RenderSettings* look = wf::render::RenderSettings::active();
  if (look == nullptr) return;
  wf::Color goal = aboveWater;
  if (player_under_water()) {
    look->fogStartDistance = 5;
    look->fogEndDistance = 15;
    goal = underWater;
  } else {
    look->fogStartDistance = 40;
    look->fogEndDistance = 180;
  }
  const float t = easing();
  CurrentColor.r += (goal.r - CurrentColor.r) * t;
  CurrentColor.g += (goal.g - CurrentColor.g) * t;
  CurrentColor.b += (goal.b - CurrentColor.b) * t;
  CurrentColor.a += (goal.a - CurrentColor.a) * t;
  look->fogColor = CurrentColor;
}

}  // namespace game
