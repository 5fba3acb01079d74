#pragma once
// Safe references to engine-owned things.
//
// A handle is a slot index plus a serial number. Serials come from one
// process-wide counter and are never reused, so a handle to something that has
// been destroyed (or that belonged to an earlier engine in the same process)
// resolves to nothing instead of dangling.

#include <compare>
#include <cstdint>
#include <functional>

namespace wf {

struct Handle {
  std::uint32_t index = 0;
  std::uint32_t serial = 0;  // 0 means empty

  bool empty() const { return serial == 0; }
  friend bool operator==(const Handle&, const Handle&) = default;
  friend auto operator<=>(const Handle&, const Handle&) = default;
  std::uint64_t packed() const { return (std::uint64_t{serial} << 32U) | index; }
  static Handle unpack(std::uint64_t v) {
    return {static_cast<std::uint32_t>(v & 0xffffffffU), static_cast<std::uint32_t>(v >> 32U)};
  }
};

// Next serial number; never 0.
std::uint32_t next_serial();

}  // namespace wf

template <>
struct std::hash<wf::Handle> {
  std::size_t operator()(const wf::Handle& h) const noexcept {
    return std::hash<std::uint64_t>{}(h.packed());
  }
};
