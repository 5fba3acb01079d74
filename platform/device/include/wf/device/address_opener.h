#pragma once
// The device's address opener: hands a web or store address to the
// browser or the store app. Every address asked for is logged as
// "open <address>" and kept in a list a test can read; the window host adds
// the backend that really opens it (never through a shell).
//
// Only web and store addresses are opened (http, https, market, itms-apps);
// anything else, or an address holding spaces or control characters, is
// refused with a warning.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "wf/core/system.h"

namespace wf {
class Engine;
}

namespace wf::device {

class AddressOpener : public System {
 public:
  // Opens an address on the device; false when the device could not.
  using Backend = std::function<bool(const std::string& address)>;

  void set_backend(Backend backend) { backend_ = std::move(backend); }
  // False when the address is refused or the device fails to open it.
  bool open(std::string_view address);
  // Every address accepted so far, in order.
  const std::vector<std::string>& opened() const { return opened_; }

 private:
  Backend backend_;
  std::vector<std::string> opened_;
};

// Empty when `address` may be opened, else why not.
std::string check_address(std::string_view address);

}  // namespace wf::device
