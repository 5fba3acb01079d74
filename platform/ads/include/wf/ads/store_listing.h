#pragma once
// The game's listing in the app store: its package identifier, from which
// the rating link is built. The host may set another identifier before the
// first scene runs.

#include <string>
#include <string_view>

#include "wf/core/system.h"

namespace wf {
class Engine;
}

namespace wf::ads {

inline constexpr std::string_view kDefaultPackageIdentifier = "org.wildfight.game";
inline constexpr std::string_view kStorePagePrefix = "market://details?id=";

// "market://details?id=" followed directly by `package`.
std::string rating_address(std::string_view package);

// Letters, digits and underscores in two or more dot-separated parts, each
// starting with a letter ("org.wildfight.game").
bool valid_package_identifier(std::string_view package);

class StoreListing : public System {
 public:
  const std::string& package_identifier() const { return package_; }
  // False, with a warning and nothing changed, for an invalid identifier.
  bool set_package_identifier(std::string_view package);
  std::string rating_address() const { return ads::rating_address(package_); }

 private:
  std::string package_{kDefaultPackageIdentifier};
};

}  // namespace wf::ads
