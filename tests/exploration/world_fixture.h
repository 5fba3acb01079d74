#pragma once
// A fixture for the world's components: inline scenes over a floor, and
// input fed the way the hosts feed it, one frame at a time.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine_fixture.h"
#include "wf/core/engine.h"
#include "wf/core/object.h"

namespace game::test {

class WorldFixture : public wf::test::EngineFixture {
 protected:
  void SetUp() override { start_engine(); }

  // A scene of a 200-unit floor whose top is y = 0, then `objects` (JSON,
  // comma-led).
  void world(std::string_view objects, std::string_view templates = "") {
    load("scenes/test.json", fmt::format(R"({{"objects": [
      {{"name": "Floor", "position": [0, -0.5, 0],
        "components": [{{"type": "BoxCollider", "fields": {{"size": [200, 1, 200]}}}}]}}
      {}], "templates": [{}]}})",
                                         objects, templates));
  }

  // Copies a file of the repository's data into the scratch data folder.
  void copy_data(std::string_view relative) {
    std::ifstream in(std::string(WF_SOURCE_DIR) + "/" + std::string(relative));
    std::stringstream text;
    text << in.rdbuf();
    data.write(relative, text.str());
  }

  // --- Input, applied at the start of the next frame ---------------------
  void press(wf::Key key) { pending_.push_back({key, true}); }
  void release(wf::Key key) { pending_.push_back({key, false}); }
  void pointer(int button, bool down) { pending_pointer_.push_back({button, down}); }
  void axis(std::string_view name, float value) { engine->input().set_axis_override(name, value); }
  void clear_axis(std::string_view name) { engine->input().clear_axis_override(name); }

  // One frame of `dt` seconds with the pending key events.
  void frame(float dt = 1.0f / 60.0f) {
    wf::Input& input = engine->input();
    input.begin_frame();
    for (const auto& [key, down] : pending_) input.key_event(key, down);
    pending_.clear();
    for (const auto& [button, down] : pending_pointer_) input.pointer_button(button, down);
    pending_pointer_.clear();
    input.update_axes(dt);
    engine->frame(dt);
  }
  void run(int count, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < count; ++i) frame(dt);
  }
  void run_seconds(float seconds, float dt = 1.0f / 60.0f) {
    run(static_cast<int>(seconds / dt + 0.5f), dt);
  }

 private:
  std::vector<std::pair<wf::Key, bool>> pending_;
  std::vector<std::pair<int, bool>> pending_pointer_;
};

// A player standing at `position` facing +z, with a camera behind it looking
// the same way; `fields` adds LocomotionPlayer fields (JSON, comma-led; a
// "gravity" there replaces the default of 1, as keys appear once).
inline std::string player_at(std::string_view position, std::string_view fields = "",
                             std::string_view extra_components = "") {
  const bool own_gravity = fields.find("\"gravity\"") != std::string_view::npos;
  const std::string all_fields = own_gravity ? std::string(fields.substr(fields.find(',') + 1))
                                             : "\"gravity\": 1" + std::string(fields);
  return fmt::format(R"(,
    {{"name": "Camera", "tag": "MainCamera", "position": [0, 3, -20],
      "components": [{{"type": "Camera"}}]}},
    {{"name": "Player", "tag": "Player", "position": {},
      "components": [{{"type": "CharacterController", "fields": {{"radius": 0.4, "height": 1.8,
                                                             "center": [0, 0.9, 0]}}}},
                     {{"type": "AudioSource"}},
                     {{"type": "LocomotionPlayer", "fields": {{{}}}}}{}]}})",
                     position, all_fields, extra_components);
}

}  // namespace game::test
