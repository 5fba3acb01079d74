#pragma once
// Small scene builders shared by the physics tests.

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "wf/physics/physics_world.h"

namespace wf::test {

inline constexpr float kStep = 1.0f / 50.0f;

// A thick static box whose top face is at `top`, centred on the origin.
inline physics::ColliderId add_floor(physics::PhysicsWorld& world, float top = 0.0f,
                                     std::uint64_t user = 1) {
  physics::ColliderDesc floor;
  floor.shape = physics::BoxShape{{50.0f, 1.0f, 50.0f}};
  floor.pose.position = {0.0f, top - 1.0f, 0.0f};
  floor.user_id = user;
  return world.add_collider(physics::BodyId::none, floor);
}

inline physics::ColliderId add_static_box(physics::PhysicsWorld& world, glm::vec3 center,
                                          glm::vec3 half, std::uint64_t user = 0,
                                          bool trigger = false) {
  physics::ColliderDesc box;
  box.shape = physics::BoxShape{half};
  box.pose.position = center;
  box.trigger = trigger;
  box.user_id = user;
  return world.add_collider(physics::BodyId::none, box);
}

// A dynamic body carrying one collider of the given shape.
inline physics::BodyId add_dynamic(physics::PhysicsWorld& world, glm::vec3 position,
                                   physics::ColliderShape shape, std::uint64_t user = 0,
                                   float mass = 1.0f) {
  physics::BodyDesc body;
  body.pose.position = position;
  body.mass = mass;
  body.user_id = user;
  const physics::BodyId id = world.add_body(body);
  physics::ColliderDesc collider;
  collider.shape = std::move(shape);
  collider.user_id = user;
  world.add_collider(id, collider);
  return id;
}

inline void run_steps(physics::PhysicsWorld& world, int steps) {
  for (int i = 0; i < steps; ++i) world.step(kStep);
}

// Moves a controller for `steps` fixed steps the way a game character does:
// a constant horizontal velocity plus gravity that builds up while airborne.
inline void walk(physics::PhysicsWorld& world, physics::ControllerId controller, glm::vec3 velocity,
                 int steps) {
  float fall_speed = 0.0f;
  for (int i = 0; i < steps; ++i) {
    fall_speed = world.grounded(controller) ? 1.0f : fall_speed + 9.81f * kStep;
    world.move(controller, glm::vec3(velocity.x, -fall_speed, velocity.z) * kStep);
  }
}

}  // namespace wf::test
