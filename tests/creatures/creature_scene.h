#pragma once
// A fixture for the creatures: an engine over a scratch data folder holding
// the game's animation controllers and clips, a walkable 64 x 64 floor whose top is y = 0, and a
// stand-in player (tag "Player", a capsule and the player's component) that tests move by hand.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "exploration/locomotion_player.h"
#include "wf/audio/audio_system.h"
#include "wf/audio/backend.h"
#include "wf/navigation/navigation_system.h"

namespace game::test {

// The floor, the player at `player_at`, then `objects` (JSON, comma-led).
inline std::string creature_scene(std::string_view objects, wf::vec3 player_at = {0, 0, -40}) {
  return fmt::format(
      R"({{"settings": {{"navigation": {{"agentRadius": 0.4, "cellSize": 0.3}}}}, "objects": [
    {{"name": "Floor", "position": [0, -0.5, 0],
      "components": [{{"type": "BoxCollider", "fields": {{"size": [64, 1, 64], "navigation": "walkable"}}}}]}},
    {{"name": "Player", "tag": "Player", "position": [{}, {}, {}],
      "components": [{{"type": "CharacterController", "fields": {{"radius": 0.4, "height": 1.8, "center": [0, 0.9, 0]}}}},
                     {{"type": "LocomotionPlayer", "fields": {{"health": 100}}}}]}}
    {}]}})",
      player_at.x, player_at.y, player_at.z, objects);
}

// Copies the game's animation controllers and clips into `data`.
inline void copy_animation_assets(const wf::test::ScratchData& data) {
  const std::filesystem::path assets = std::filesystem::path(WF_SOURCE_DIR) / "assets";
  for (const auto& entry : std::filesystem::recursive_directory_iterator(assets / "animation")) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    data.write(std::filesystem::relative(entry.path(), assets.parent_path()).string(), text.str());
  }
}

class CreatureScene : public wf::test::EngineFixture {
 protected:
  void SetUp() override {
    start_engine();
    engine->system<wf::navigation::NavigationSystem>().set_cache_folder(data.root() / "navcache");
    const std::filesystem::path assets = std::filesystem::path(WF_SOURCE_DIR) / "assets";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(assets / "animation")) {
      if (!entry.is_regular_file()) continue;
      std::ifstream in(entry.path());
      std::stringstream text;
      text << in.rdbuf();
      data.write(std::filesystem::relative(entry.path(), assets.parent_path()).string(),
                 text.str());
    }
  }

  void load_scene(std::string_view objects, wf::vec3 player_at = {0, 0, -40}) {
    load("scenes/creatures.json", creature_scene(objects, player_at));
  }
  LocomotionPlayer& player() const { return part<LocomotionPlayer>("/Player"); }
  void place_player(wf::vec3 position) const { at("/Player").transform().set_position(position); }

  // Frames of exactly one physics step each.
  void steps(int count) { frames(count, engine->time().fixed_delta()); }
  void seconds(float s) { steps(static_cast<int>(s / engine->time().fixed_delta() + 0.5f)); }

  // Clip names the source at `path` was asked to play, in order.
  std::vector<std::string> played(std::string_view path) const {
    std::vector<std::string> out;
    const wf::audio::RecordingBackend* recording =
        engine->system<wf::audio::AudioSystem>().recording();
    if (recording == nullptr) return out;
    for (const wf::audio::VoiceEvent& e : recording->events()) {
      if (e.source == path && e.kind != wf::audio::VoiceEvent::Kind::stop) out.push_back(e.clip);
    }
    return out;
  }
  int log_count(std::string_view text) const { return log.count(text); }
};

}  // namespace game::test
