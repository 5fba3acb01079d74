#pragma once
// Components and a fixture for tests that run physics inside the engine.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_fixture.h"
#include "wf/core/reflect.h"
#include "wf/physics/character_controller.h"
#include "wf/physics/collision.h"
#include "wf/physics/physics_system.h"
#include "wf/physics/rigid_body.h"

namespace wf::test {

// Writes down every contact its object is told about, naming the other party.
class Recorder : public Component {
 public:
  WF_COMPONENT_TYPE(Recorder)
  struct Hit {
    std::string collider_object;  // the other collider's own object
    std::string object;           // what the collision names as the other party
    bool has_body = false;
    float relative_speed = 0.0f;
    vec3 relative_velocity{0, 0, 0};
  };
  std::vector<std::string> events;  // "enter Walker", "stay Walker", "exit Walker", "hit Ball"
  std::vector<Hit> hits;

  void on_trigger_enter(physics::Collider& other) override {
    events.push_back("enter " + other.object().name());
  }
  void on_trigger_stay(physics::Collider& other) override {
    events.push_back("stay " + other.object().name());
  }
  void on_trigger_exit(physics::Collider& other) override {
    events.push_back("exit " + other.object().name());
  }
  void on_collision(const physics::Collision& c) override {
    events.push_back("hit " + c.object->name());
    hits.push_back({c.collider->object().name(), c.object->name(), c.rigid_body != nullptr,
                    c.relative_speed, c.relative_velocity});
  }
};
inline void Recorder::describe(TypeBuilder<Recorder>&) {}
WF_REGISTER_COMPONENT(Recorder);

// Walks its object's character controller at `velocity` every physics step,
// with gravity building up while it is airborne.
class Walker : public Component {
 public:
  WF_COMPONENT_TYPE(Walker)
  vec3 velocity{0, 0, 0};
  bool grounded_every_step = true;  // since it first landed
  bool landed = false;

  void on_physics_step() override {
    auto* controller = get_component<physics::CharacterController>();
    const float dt = engine().time().delta();
    fall_ = controller->grounded() ? 1.0f : fall_ + 9.81f * dt;
    const physics::MoveResult result = controller->move((velocity - vec3(0, fall_, 0)) * dt);
    if (landed && !result.grounded) grounded_every_step = false;
    landed = landed || result.grounded;
  }

 private:
  float fall_ = 0.0f;
};
inline void Walker::describe(TypeBuilder<Walker>& t) {
  t.field("velocity", &Walker::velocity);
}
WF_REGISTER_COMPONENT(Walker);

class PhysicsScene : public EngineFixture {
 protected:
  void SetUp() override { start_engine(); }

  Object& at(std::string_view path) const {
    Object* o = engine->find(path);
    if (o == nullptr) throw std::runtime_error(fmt::format("no object {}", path));
    return *o;
  }
  template <typename T>
  T& part(std::string_view path) const {
    T* c = at(path).get_component<T>();
    if (c == nullptr) throw std::runtime_error(fmt::format("{} has no {}", path, T::kTypeName));
    return *c;
  }
  std::vector<std::string>& events_of(std::string_view path) const {
    return part<Recorder>(path).events;
  }
  // Frames of exactly one physics step each.
  void steps(int count) { frames(count, engine->time().fixed_delta()); }
};

// A scene file: a floor whose top is y = 0, then `objects` (JSON, comma-led).
inline std::string floor_scene(std::string_view objects) {
  return fmt::format(R"({{"objects": [
    {{"name": "Floor", "position": [0, -0.5, 0],
      "components": [{{"type": "BoxCollider", "fields": {{"size": [100, 1, 100]}}}},
                     {{"type": "Recorder"}}]}}
    {}]}})",
                     objects);
}

}  // namespace wf::test
