#pragma once
// The two complete stores the crash child saves in turn.

#include <string>

#include "wf/core/prefs.h"

namespace wf::crash {

inline constexpr int kIntKeys = 50;
inline constexpr int kStringKeys = 10;

// Set 1 and set 2 differ in every entry, so a file mixing them, or holding
// only some of one, matches neither.
inline PrefEntries value_set(int which) {
  PrefEntries entries;
  for (int i = 0; i < kIntKeys; ++i) entries.emplace("int" + std::to_string(i), which);
  for (int i = 0; i < kStringKeys; ++i) {
    entries.emplace("text" + std::to_string(i), std::string(200, which == 1 ? 'a' : 'b'));
  }
  entries.emplace("volume", which == 1 ? 0.25f : 0.75f);
  return entries;
}

}  // namespace wf::crash
