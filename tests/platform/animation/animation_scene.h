#pragma once
// An engine with one object that plays a controller written for the test.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine_fixture.h"
#include "wf/animation/state_machine.h"

namespace wf::animation::test {

class AnimationScene : public wf::test::EngineFixture {
 protected:
  void SetUp() override { start_engine(); }

  // Writes `controller` and loads a scene whose object "/Actor" plays it.
  AnimationStateMachine& actor(std::string_view controller,
                               std::string_view extra_components = "") {
    data.write("assets/test.json", controller);
    load("scenes/actor.json", std::string(R"({"objects": [{"name": "Actor", "components": [
      {"type": "AnimationStateMachine", "fields": {"controller": "assets/test.json"}})") +
                                  std::string(extra_components) + "]}]}");
    return *engine->find("/Actor")->get_component<AnimationStateMachine>();
  }

  // Runs frames until `seconds` of game time have passed.
  void run(float seconds, float dt = 0.1f) {
    const int n = static_cast<int>(seconds / dt + 0.5f);
    frames(n, dt);
  }
};

}  // namespace wf::animation::test
