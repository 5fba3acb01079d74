#pragma once
// The assets a scene file names, found without loading it: every component
// field that names a sound, a picture or another kind of asset, with the
// file, object and field it is given in. A check looks the names up in the
// libraries that hold them, so a scene naming a clip that does not exist
// fails a test instead of playing nothing.

#include <functional>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace wf {

struct AssetUse {
  std::string file;
  std::string object;  // "/Canvas/Bar"
  std::string field;   // "AudioSource.clip"
  std::string kind;    // "sound", "picture", ...
  std::string name;    // "sounds/coin"
};

struct SceneAssets {
  std::vector<AssetUse> uses;
  // Why the file could not be walked whole (a component type the registry
  // does not know, a malformed object); empty when it was.
  std::string problem;
};

// `document` is the scene file `file` as read; template files it refers to
// are walked on their own.
SceneAssets scene_assets(std::string_view file, const nlohmann::json& document);

// Whether the library of one kind has a name.
using AssetLookup = std::function<bool(std::string_view name)>;

// One line per use whose kind has a lookup that does not find its name:
// `file: object "/Path": field "Type.field": no sound "sounds/roar"`.
std::vector<std::string> missing_assets(
    const std::vector<AssetUse>& uses,
    const std::map<std::string, AssetLookup, std::less<>>& lookups);

}  // namespace wf
