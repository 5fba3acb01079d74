// Saving a store of 1,000 keys against a plain write, flush and rename of
// the same bytes (both flush the file and its folder).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <type_traits>
#include <variant>

#include "scratch_folder.h"
#include "wf/core/prefs.h"

namespace {

using wf::bench::ScratchFolder;

namespace fs = std::filesystem;

// A thousand keys of the three kinds, as a store and as plain entries.
wf::PrefEntries thousand_entries() {
  // PrefEntries is filled once per call, so both benchmarks start from the same thousand keys and
  // values.
  wf::PrefEntries entries;
  for (int i = 0; i < 1000; ++i) {
    const std::string key = "key" + std::to_string(i);
    // The remainder mixes the kinds almost evenly, with 334 ints, 333 floats and 333 strings: key0
    // holds 0, key1 holds 0.5 and key2 holds "value 2".
    switch (i % 3) {
      case 0:
        entries[key] = i;
        break;
      case 1:
        entries[key] = static_cast<float>(i) * 0.5f;
        break;
      default:
        entries[key] = "value " + std::to_string(i);
        break;
    }
  }
  return entries;
}

void fill(wf::PrefStore& store) {
  for (const auto& [key, value] : thousand_entries()) {
    std::visit(
        [&store, &key](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          // The test is on the type, at compile time, so only the matching setter is compiled for
          // each alternative. The last branch takes whatever is neither int nor float.
          if constexpr (std::is_same_v<T, int>)
            store.set_int(key, v);
          else if constexpr (std::is_same_v<T, float>)
            store.set_float(key, v);
          else
            store.set_string(key, v);
        },
        value);
  }
}

void BM_save_engine(benchmark::State& state) {
  const ScratchFolder folder;
  wf::PrefStore store(folder.path() / "prefs.json");
  fill(store);
  for (auto _ : state) benchmark::DoNotOptimize(store.save());
}
// Real time is needed because a flush mostly waits for the disk, which CPU time would hardly show.
BENCHMARK(BM_save_engine)->Name("save_prefs_1000_keys/engine")->UseRealTime();

void BM_save_baseline(benchmark::State& state) {
  const ScratchFolder folder;
  // Formatted once before the loop, so the baseline pays for the file work alone.
  const std::string bytes = wf::format_prefs(thousand_entries());
  const fs::path target = folder.path() / "prefs.json";
  const fs::path temporary = folder.path() / "prefs.json.tmp";
  for (auto _ : state) {
    const int out = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    benchmark::DoNotOptimize(::write(out, bytes.data(), bytes.size()));
    ::fsync(out);
    ::close(out);
    ::rename(temporary.c_str(), target.c_str());
    // The rename changes the folder's entries, which flushing the file does not cover, so the
    // folder is flushed too.
    const int dir = ::open(folder.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ::fsync(dir);
    ::close(dir);
  }
}
BENCHMARK(BM_save_baseline)->Name("save_prefs_1000_keys/baseline")->UseRealTime();

}  // namespace
