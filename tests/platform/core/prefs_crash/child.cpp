// Saves the two value sets in turn, forever, until it is killed.
// Usage: prefs_crash_child <file>
// Writes one line to stdout once the file is loaded and saving begins.

#include <cstdio>
#include <variant>

#include "value_sets.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <file>\n", argv[0]);
    return 2;
  }
  wf::PrefStore store(argv[1]);
  const wf::PrefEntries sets[] = {wf::crash::value_set(1), wf::crash::value_set(2)};
  std::puts("saving");
  std::fflush(stdout);
  // Start with the set the file does not hold, so that even a run killed
  // after its first save has changed the file.
  for (int round = store.entries() == sets[0] ? 1 : 0;; ++round) {
    for (const auto& [key, value] : sets[round % 2]) {
      if (const int* number = std::get_if<int>(&value)) store.set_int(key, *number);
      if (const float* number = std::get_if<float>(&value)) store.set_float(key, *number);
      if (const auto* text = std::get_if<std::string>(&value)) store.set_string(key, *text);
    }
    if (!store.save()) return 1;
  }
}
