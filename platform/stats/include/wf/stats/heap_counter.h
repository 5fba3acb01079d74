#pragma once
// Counts heap allocations made through operator new on each thread. Linking
// this module replaces the global allocation functions with ones that count
// and then call malloc; nothing else changes.

#include <cstdint>

namespace wf::stats {

// Allocations the calling thread has made since it started.
std::uint64_t heap_allocations_on_this_thread();

}  // namespace wf::stats
