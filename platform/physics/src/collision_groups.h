#pragma once
// Broadphase groups. The masks decide which pairs Bullet tracks at all: pairs
// that can neither push each other nor raise an event are left out (static
// against static, kinematic against static or kinematic, controllers against
// anything solid but dynamic bodies, since controllers find their own way with
// sweeps).

namespace wf::physics::detail::group {

inline constexpr int static_solid = 1 << 0;
inline constexpr int static_trigger = 1 << 1;
inline constexpr int dynamic_body = 1 << 2;
inline constexpr int kinematic_body = 1 << 3;
inline constexpr int body_trigger = 1 << 4;
inline constexpr int controller = 1 << 5;

inline constexpr int everything =
    static_solid | static_trigger | dynamic_body | kinematic_body | body_trigger | controller;
// What blocks a controller's sweep or a ray.
inline constexpr int solid = static_solid | dynamic_body | kinematic_body | controller;

constexpr int mask_for(int g) {
  switch (g) {
    case static_solid:
      return dynamic_body | body_trigger;
    case static_trigger:
      return dynamic_body | kinematic_body | body_trigger | controller;
    case kinematic_body:
      return static_trigger | dynamic_body | body_trigger;
    case controller:
      return static_trigger | dynamic_body | body_trigger;
    default:
      return everything;  // dynamic bodies and triggers on bodies
  }
}

}  // namespace wf::physics::detail::group
