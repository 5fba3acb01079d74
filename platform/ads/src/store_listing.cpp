/*
 * Holds a package identifier and builds a store address from a given one. A new identifier
 * replaces the old only if valid_package_identifier accepts it; otherwise a warning is logged and
 * the old one stays.
 */
#include "wf/ads/store_listing.h"

#include <cctype>

#include "wf/core/engine.h"
#include "wf/core/log.h"

namespace wf::ads {

WF_REGISTER_SYSTEM(StoreListing, system_rank::store_listing);

std::string rating_address(std::string_view package) {
  std::string address(kStorePagePrefix);
  address += package;
  return address;
}

bool valid_package_identifier(std::string_view package) {
  int parts = 0;
  std::size_t start = 0;
  // Equality lets a trailing dot yield an empty last part: in "a.b." start reaches 4, the size,
  // and the text is rejected.
  while (start <= package.size()) {
    const std::size_t dot = std::min(package.find('.', start), package.size());
    const std::string_view part = package.substr(start, dot - start);
    if (part.empty() || std::isalpha(static_cast<unsigned char>(part.front())) == 0) return false;
    for (const char c : part) {
      const auto byte = static_cast<unsigned char>(c);
      // Bytes from 0x80 up are refused whatever letters the locale's isalnum accepts.
      if (byte >= 0x80 || (std::isalnum(byte) == 0 && c != '_')) return false;
    }
    ++parts;
    start = dot + 1;
  }
  return parts >= 2;
}

bool StoreListing::set_package_identifier(std::string_view package) {
  if (!valid_package_identifier(package)) {
    log::warning("\"{}\" is not a package identifier; keeping \"{}\"", package, package_);
    return false;
  }
  package_ = package;
  return true;
}

}  // namespace wf::ads
