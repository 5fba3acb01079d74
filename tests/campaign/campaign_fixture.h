/*
 * Starts the engine on the real campaign scene and brings a test to the main menu, ready for
 * input. From there tests step frames until a condition holds, usually showing(), which counts a
 * screen as reached only once its fade is over. The static campaign state is reset before the
 * scene loads, so its objects start from known values.
 */
#pragma once
// The game's own campaign scene (scenes/campaign.json) on a fresh store.

#include <fstream>
#include <sstream>
#include <string>

#include "campaign/custom_character_selection.h"
#include "campaign/custom_level_selection.h"
#include "campaign/level_manager.h"
#include "engine_fixture.h"
#include "shell/app_controller.h"
#include "wf/fight/fight_manager.h"

namespace game::test {

class CampaignFixture : public wf::test::EngineFixture {
 protected:
  void SetUp() override {
    // Statics outlive the engine of a test; without these resets one test's mode and selection
    // would leak into the next.
    customLevelSelection::mode = 0;
    LevelManager::Cid = 0;
    LevelManager::Stageid = 0;
    LevelManager::SelectedLevel = 0;
    customCharacterSelection::b_left = false;
    customCharacterSelection::b_right = false;
    AppController::Instance.reset();
    std::ifstream in(std::string(WF_SOURCE_DIR) + "/scenes/campaign.json");
    std::stringstream text;
    text << in.rdbuf();
    start_engine();
    load("scenes/campaign.json", text.str());
    fight = wf::fight::FightManager::instance();
    ASSERT_NE(fight, nullptr);
    ASSERT_TRUE(frames_until([&] { return showing(wf::fight::ScreenKind::main_menu); }));
  }

  bool showing(wf::fight::ScreenKind kind) const {
    return fight->current_screen_kind() == kind && !fight->fading();
  }
  // Frames until `done` holds, at most a minute of game time.
  template <typename F>
  bool frames_until(F&& done, int limit = 3600) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      frames(1);
    }
    // The last frame stepped may have met the condition.
    return done();
  }
  template <typename T>
  T& screen() const {
    T* s = dynamic_cast<T*>(fight->current_screen());
    EXPECT_NE(s, nullptr);
    return *s;
  }
  wf::Object& find(const std::string& path) const {
    wf::Object* o = engine->find(path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }

  wf::fight::FightManager* fight = nullptr;
};

}  // namespace game::test
