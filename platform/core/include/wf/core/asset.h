#pragma once
// A reference to an asset (a sound clip, a picture, an animation controller)
// by its name inside the data folder, e.g. "sounds/coin" or "pictures/star".
// Names are relative, use "/" and never leave the data folder; the scene loader
// refuses any other. What a name resolves to is up to the module that owns
// that kind of asset (files on disk, or pictures and sounds our code makes).

#include <string>
#include <string_view>
#include <vector>

namespace wf {

struct AssetName {
  std::string name;
  bool empty() const { return name.empty(); }
  friend bool operator==(const AssetName&, const AssetName&) = default;
};

// Empty when `name` is a safe relative asset name, else why it is not.
std::string check_asset_name(std::string_view name);

template <typename Kind>
struct Asset : AssetName {};

// What an asset field names, so a check can look its names up: a kind tag
// declaring `static constexpr std::string_view kAssetKind` gives it ("sound",
// "picture"); lists of assets share their items' kind. Empty for other fields.
template <typename T>
struct AssetKindOf {
  static constexpr std::string_view value{};
};
template <typename Kind>
struct AssetKindOf<Asset<Kind>> {
  static constexpr std::string_view value = [] {
    if constexpr (requires { Kind::kAssetKind; }) {
      return std::string_view(Kind::kAssetKind);
    } else {
      return std::string_view{};
    }
  }();
};
template <typename Kind>
struct AssetKindOf<std::vector<Asset<Kind>>> : AssetKindOf<Asset<Kind>> {};

}  // namespace wf
