/*
 * Checks an address, logs and records it, then passes it to the backend if one is set. A refused
 * address gets only a warning and never reaches the list or the backend.
 */
#include "wf/device/address_opener.h"

#include <algorithm>
#include <array>

#include "wf/core/engine.h"
#include "wf/core/log.h"

namespace wf::device {

WF_REGISTER_SYSTEM(AddressOpener, system_rank::address_opener);

namespace {
constexpr std::array<std::string_view, 4> kSchemes{"http", "https", "market", "itms-apps"};
}  // namespace

std::string check_address(std::string_view address) {
  const std::size_t colon = address.find(':');
  if (colon == std::string_view::npos) return "it has no scheme";
  const std::string_view scheme = address.substr(0, colon);
  // The match is exact and case-sensitive, so "HTTP:" is refused.
  if (std::find(kSchemes.begin(), kSchemes.end(), scheme) == kSchemes.end()) {
    return "only http, https, market and itms-apps addresses are opened";
  }
  if (colon + 1 == address.size()) return "nothing follows the scheme";
  const bool plain = std::all_of(address.begin(), address.end(), [](char c) {
    // Without the unsigned cast, bytes from 0x80 up, as in UTF-8 text, would be negative where
    // char is signed and be refused.
    const auto byte = static_cast<unsigned char>(c);
    return byte > 0x20 && byte != 0x7f;
  });
  return plain ? std::string() : "it holds spaces or control characters";
}

bool AddressOpener::open(std::string_view address) {
  if (const std::string why = check_address(address); !why.empty()) {
    log::warning("not opening \"{}\": {}", address, why);
    return false;
  }
  log::info("open {}", address);
  // Recorded before the backend runs, so an address the device fails to open stays listed.
  opened_.emplace_back(address);
  // With no backend, recording counts as success.
  if (!backend_) return true;
  if (backend_(opened_.back())) return true;
  log::warning("the device could not open {}", address);
  return false;
}

}  // namespace wf::device
