#pragma once
// A fixture for navigation inside the engine, and its test ground: a walkable
// 20 x 20 floor whose top is y = 0 with a 3-unit-high wall standing on it,
// x in [-1, 1], z in [-5, 5].

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>

#include "engine_fixture.h"
#include "wf/navigation/nav_agent.h"
#include "wf/navigation/navigation_system.h"
#include "wf/physics/collider.h"

namespace wf::test {

// `settings` and `objects` are JSON fragments, each led by a comma when given.
inline std::string nav_scene(std::string_view objects = "", std::string_view settings = "") {
  return fmt::format(R"({{"settings": {{"navigation": {{"agentRadius": 0.5{}}}}}, "objects": [
    {{"name": "Floor", "position": [0, -0.5, 0],
      "components": [{{"type": "BoxCollider", "fields": {{"size": [20, 1, 20], "navigation": "walkable"}}}}]}},
    {{"name": "Wall", "position": [0, 1.5, 0],
      "components": [{{"type": "BoxCollider", "fields": {{"size": [2, 3, 10], "navigation": "obstacle"}}}}]}}
    {}]}})",
                     settings, objects);
}

class NavScene : public EngineFixture {
 protected:
  void SetUp() override { start(); }
  void start() {
    start_engine();
    navigation().set_cache_folder(data.root() / "navcache");
  }
  navigation::NavigationSystem& navigation() const {
    return engine->system<navigation::NavigationSystem>();
  }
  Object& at(std::string_view path) const {
    Object* o = engine->find(path);
    if (o == nullptr) throw std::runtime_error(fmt::format("no object {}", path));
    return *o;
  }
  navigation::NavAgent& agent(std::string_view path) const {
    return *at(path).get_component<navigation::NavAgent>();
  }
  // Runs frames until `agent` arrives or `seconds` pass; false on time-out.
  bool run_until_arrived(const navigation::NavAgent& a, float seconds) {
    for (float t = 0.0f; t < seconds; t += kFrame) {
      frames(1, kFrame);
      if (a.arrived()) return true;
    }
    return false;
  }
  static constexpr float kFrame = 1.0f / 60.0f;
};

// Whether `p` lies within `margin` of the wall's footprint, seen from above.
inline bool near_wall(vec3 p, float margin) {
  const float dx = std::max({-1.0f - p.x, 0.0f, p.x - 1.0f});
  const float dz = std::max({-5.0f - p.z, 0.0f, p.z - 5.0f});
  return std::hypot(dx, dz) < margin;
}

// Distance seen from above: the mesh surface lies up to a cell height over
// the ground it was built from.
inline float flat_distance(vec3 a, vec3 b) {
  return std::hypot(a.x - b.x, a.z - b.z);
}

}  // namespace wf::test
