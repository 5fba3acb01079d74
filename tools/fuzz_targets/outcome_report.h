#pragma once
// With WF_FUZZ_REPORT set in the environment, a fuzz target prints one line
// per input it runs: the input's size in bytes and what the parser made of
// it. tools/fuzz runs each target so over its corpus after the fuzzing and
// counts the limits the inputs reached.

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace wf::fuzz {

inline bool reporting() {
  static const bool on = std::getenv("WF_FUZZ_REPORT") != nullptr;
  return on;
}

// The outcome's first line, cut short: a message may quote the input.
inline void report(std::size_t size, std::string_view outcome) {
  if (!reporting()) return;
  outcome = outcome.substr(0, std::min(outcome.find('\n'), std::size_t{300}));
  std::fprintf(stderr, "outcome %zu %.*s\n", size, static_cast<int>(outcome.size()),
               outcome.data());
}

}  // namespace wf::fuzz
