// The scene check: every sound and picture a scene file names is one the
// game has, found without playing the scene.
#include "wf/core/scene_assets.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "wf/audio/sound_library.h"
#include "wf/render/atlas.h"
#include "wf/render/picture_library.h"

namespace wf {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The game's sound and picture libraries, as lookups by kind.
class GameLibraries {
 public:
  // Members are built in declaration order, so atlas_ has to stay declared above pictures_, which
  // is constructed from it. The sound names are copied into a set once, for quick lookups.
  GameLibraries() : pictures_(atlas_) {
    const std::vector<std::string> names = sounds_.names();
    sound_names_.insert(names.begin(), names.end());
  }
  // The lambdas capture this, so the returned map must not outlive the object. Its keys are the
  // asset kinds that appear in the messages, as in "no sound" and "no picture".
  std::map<std::string, AssetLookup, std::less<>> lookups() const {
    return {{"sound", [this](std::string_view n) { return sound_names_.contains(n); }},
            {"picture", [this](std::string_view n) { return pictures_.find(n) != nullptr; }}};
  }

 private:
  audio::SoundLibrary sounds_;
  // std::less<> lets contains() take a string_view without building a string first.
  std::set<std::string, std::less<>> sound_names_;
  render::Atlas atlas_;
  render::PictureLibrary pictures_;
};

TEST(SceneAssets, MissingSoundsAndPicturesAreNamedWithFileObjectAndField) {
  const GameLibraries libraries;
  const nlohmann::json scene = nlohmann::json::parse(R"({
    "objects": [
      {"name": "Menu", "children": [
        {"name": "Cursor", "components": [
          {"type": "AudioSource", "fields": {"clip": "sounds/menu_move", "volume": 0.5}}]},
        {"name": "Badge", "components": [
          {"type": "Image", "fields": {"picture": "star"}},
          {"type": "Label", "fields": {"text": "sounds/not_an_asset"}}]}]},
      {"name": "Herd", "components": [
        {"type": "AnimalSounds", "fields": {"sounds": ["sounds/moo1", "sounds/moo9"]}}]}],
    "templates": [
      {"file": "templates/elsewhere.json"},
      {"name": "Wolf", "components": [
        {"type": "FighterInfo", "fields": {"selectionSound": "sounds/roar", "portrait": "portraits/wolf"}},
        {"type": "Image", "fields": {"picture": "portraits/wolff"}}]}]
  })");
  const SceneAssets found = scene_assets("scenes/broken.json", scene);
  ASSERT_EQ(found.problem, "");
  // Seven uses: menu_move, star, moo1, moo9, roar, portraits/wolf and portraits/wolff. The label's
  // text looks like a sound name but is not an asset field, and the template that only points to a
  // file adds nothing.
  EXPECT_EQ(found.uses.size(), 7u) << "asset fields only, list items one by one";
  // The order matters: objects come first, then templates, each in file order. star, moo1 and
  // portraits/wolf exist, which leaves four of the seven.
  EXPECT_THAT(
      missing_assets(found.uses, libraries.lookups()),
      ElementsAre(
          R"(scenes/broken.json: object "/Menu/Cursor": field "AudioSource.clip": no sound "sounds/menu_move")",
          R"(scenes/broken.json: object "/Herd": field "AnimalSounds.sounds": no sound "sounds/moo9")",
          R"(scenes/broken.json: object "/Wolf": field "FighterInfo.selectionSound": no sound "sounds/roar")",
          R"(scenes/broken.json: object "/Wolf": field "Image.picture": no picture "portraits/wolff")"));
}

TEST(SceneAssets, AComponentTypeTheCheckDoesNotKnowIsAProblemNotASilentPass) {
  // With an unknown type there is no telling whether "clip" names an asset, so the file, the
  // object and the type must be reported.
  const SceneAssets found = scene_assets(
      "scenes/x.json",
      nlohmann::json::parse(
          R"({"objects": [{"name": "A", "components": [{"type": "NoSuchThing", "fields": {"clip": "x"}}]}]})"));
  EXPECT_THAT(found.problem, HasSubstr("scenes/x.json"));
  EXPECT_THAT(found.problem, HasSubstr("\"/A\""));
  EXPECT_THAT(found.problem, HasSubstr("NoSuchThing"));
}

TEST(SceneAssets, EveryCommittedSceneNamesOnlySoundsAndPicturesTheGameHas) {
  const GameLibraries libraries;
  const fs::path source = WF_SOURCE_DIR;
  std::set<std::string> kinds_seen;
  int files = 0;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(source / "scenes")) {
    if (entry.path().extension() != ".json" || entry.path().filename() == "build.json") continue;
    ++files;
    // A path relative to the source folder keeps messages in the form "scenes/...", the same on
    // every machine.
    const std::string file = fs::relative(entry.path(), source).string();
    std::ifstream in(entry.path());
    // The false turns off exceptions: bad JSON yields a discarded value, so the next line can name
    // the file.
    const nlohmann::json document = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(document.is_discarded()) << file;
    const SceneAssets found = scene_assets(file, document);
    EXPECT_EQ(found.problem, "");
    // Each missing asset is its own failure and the loop goes on, so one run lists them across the
    // scenes.
    for (const std::string& line : missing_assets(found.uses, libraries.lookups()))
      ADD_FAILURE() << line;
    for (const AssetUse& use : found.uses) kinds_seen.insert(use.kind);
  }
  // Without this and the check on kinds, a walk that found no scenes or no assets would pass.
  EXPECT_GT(files, 5);
  EXPECT_TRUE(kinds_seen.contains("sound") && kinds_seen.contains("picture"))
      << "the scenes name sounds and pictures; the walk found them";
}

}  // namespace
}  // namespace wf
