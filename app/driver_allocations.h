#pragma once
// The GL driver keeps some memory until its libraries are unloaded, which
// happens before a sanitizer build checks for leaks, so the checker would
// blame us for them. Memory this thread allocates while a DriverAllocations
// lives is left out of that check; in other builds it does nothing. Hold one
// only around calls into SDL's video and the GL driver.

#if defined(__SANITIZE_ADDRESS__)
#define WF_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
#define WF_LEAK_CHECKED 1
#endif
#endif

#ifdef WF_LEAK_CHECKED
#include <sanitizer/lsan_interface.h>
#endif

namespace wf::host {

class DriverAllocations {
 public:
#ifdef WF_LEAK_CHECKED
  DriverAllocations() {
    __lsan_disable();
  }
  ~DriverAllocations() {
    __lsan_enable();
  }
#else
  // User-provided, so that a guard object does not read as an unused variable.
  DriverAllocations() {}  // NOLINT(modernize-use-equals-default)
#endif
  DriverAllocations(const DriverAllocations&) = delete;
  DriverAllocations& operator=(const DriverAllocations&) = delete;
};

}  // namespace wf::host
