#pragma once
// An engine over a throw-away data folder, for tests that load scene files.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "scratch_data.h"
#include "wf/core/engine.h"
#include "wf/core/log.h"

namespace wf::test {

// An engine configuration reading scenes from `folder`, preferences in memory.
inline EngineConfig data_config(const std::filesystem::path& folder,
                                bool deterministic_loading = true) {
  EngineConfig config;
  config.data_folder = folder;
  config.deterministic_loading = deterministic_loading;
  return config;
}

class EngineFixture : public ::testing::Test {
 protected:
  // Starts an engine whose preferences live in the scratch folder.
  void start_engine() {
    EngineConfig config;
    config.data_folder = data.root();
    config.prefs_file = data.root() / "prefs.json";
    engine = std::make_unique<Engine>(config);
  }
  void restart_engine() {
    engine.reset();
    start_engine();
  }
  // Loads scene text at once, beside what is loaded.
  Scene& load(std::string_view file, std::string_view text) {
    data.write(file, text);
    Scene* scene = engine->load_scene_file_now(file);
    EXPECT_NE(scene, nullptr) << engine->failure();
    return *scene;
  }
  // Loads one of the game's own scene files ("scenes/campaign.json") at once.
  Scene& load_game_scene(const std::string& file) {
    std::ifstream in(std::string(WF_SOURCE_DIR) + "/" + file);
    std::stringstream text;
    text << in.rdbuf();
    return load(file, text.str());
  }
  void frames(int count, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < count; ++i) {
      engine->input().begin_frame();
      engine->frame(dt);
    }
  }

  // The object at `path`, or a failed test if the scene has none there.
  Object& at(std::string_view path) const {
    Object* o = engine->find(path);
    if (o == nullptr) throw std::runtime_error("no object " + std::string(path));
    return *o;
  }
  // The component T of the object at `path`, or a failed test.
  template <typename T>
  T& part(std::string_view path) const {
    T* c = at(path).get_component<T>();
    if (c == nullptr) {
      throw std::runtime_error(std::string(path) + " has no " + std::string(T::kTypeName));
    }
    return *c;
  }

  // One key pressed and let go over two frames, as a player taps it.
  void tap(Key key, float dt = 1.0f / 60.0f) {
    engine->input().begin_frame();
    engine->input().key_event(key, true);
    engine->frame(dt);
    engine->input().begin_frame();
    engine->input().key_event(key, false);
    engine->frame(dt);
  }

  ScratchData data;
  CaptureSink log;
  ScopedSink attach{log};
  std::unique_ptr<Engine> engine;
};

}  // namespace wf::test
