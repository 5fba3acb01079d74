#pragma once
// An engine with the fight framework's test scene loaded (data/fight_scene.json).

#include <fstream>
#include <sstream>
#include <string>

#include "engine_fixture.h"
#include "wf/fight/fight_manager.h"

namespace wf::fight::test {

inline std::string fight_scene_text() {
  std::ifstream in(std::string(WF_SOURCE_DIR) + "/tests/platform/fight/data/fight_scene.json");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class FightFixture : public wf::test::EngineFixture {
 protected:
  void SetUp() override { start_engine(); }
  // The test scene is complete: nothing in it is ever reported as broken.
  void TearDown() override {
    for (const LogLine& line : log.lines()) EXPECT_NE(line.level, LogLevel::error) << line.text;
  }

  // Loads the scene; the manager shows its start screen on the first frame.
  FightManager& load_fight_scene() {
    load("fight_scene.json", fight_scene_text());
    FightManager* m = FightManager::instance();
    EXPECT_NE(m, nullptr);
    return *m;
  }
  Object& template_named(std::string_view name) {
    Object* t = engine->active_scene().find_template(name);
    EXPECT_NE(t, nullptr) << name;
    return *t;
  }
  // Frames until `done` holds, at most `limit`; false if it never did.
  template <typename F>
  bool frames_until(F&& done, int limit = 20000) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      frames(1);
    }
    return done();
  }
  void key(Key k, bool down) { engine->input().key_event(k, down); }
};

}  // namespace wf::fight::test
