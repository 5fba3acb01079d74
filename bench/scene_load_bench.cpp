// Loading and unloading a scene grows in step with its objects: 200,000
// objects against 20,000 of the same kind, each with a child and a
// component. The first pair's ratio is cost(200,000) / cost(20,000); linear
// work gives about 10. The second is the load of 200,000 against the plain
// parse of the same file into a JSON document (and freeing it), the least a
// loader that reads through such a document could cost.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "scratch_folder.h"
#include "wf/core/engine.h"
#include "wf/core/log.h"

namespace {

using wf::bench::ScratchFolder;

namespace fs = std::filesystem;

void write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

std::string scene_of(int objects) {
  std::string text = R"({"name": "Big", "objects": [)";
  for (int i = 0; i < objects; ++i) {
    if (i > 0) text += ",\n";
    text += R"({"name": "Object)" + std::to_string(i) +
            R"(", "position": [1, 2, 3],)"
            R"( "components": [{"type": "UiRect"}], "children": [{"name": "Child"}]})";
  }
  return text + "]}";
}

// Each iteration loads the big scene, then the empty one, which unloads it.
void load_and_unload(benchmark::State& state, int objects) {
  const ScratchFolder folder;
  write(folder.path() / "scenes/build.json",
        R"({"scenes": ["scenes/big.json", "scenes/empty.json"]})");
  write(folder.path() / "scenes/big.json", scene_of(objects));
  write(folder.path() / "scenes/empty.json", R"({"name": "Empty", "objects": []})");
  wf::EngineConfig config;
  config.data_folder = folder.path();
  wf::Engine engine(config);
  if (!engine.load_build_list()) state.SkipWithError(engine.failure().c_str());
  // One load first, untimed: the larger scene takes a single timed load,
  // which would otherwise alone pay the kernel's first touch of each page
  // the allocator takes, where the smaller one's many loads reuse them.
  if (!engine.load_scene_now(0) || !engine.load_scene_now(1)) {
    state.SkipWithError(engine.failure().c_str());
  }
  for (auto _ : state) {
    if (!engine.load_scene_now(0) || !engine.load_scene_now(1)) {
      state.SkipWithError(engine.failure().c_str());
      break;
    }
  }
  state.counters["objects"] = objects;
}

void BM_scene_load_large(benchmark::State& state) {
  load_and_unload(state, 200000);
}
BENCHMARK(BM_scene_load_large)
    ->Name("scene_load_200000_over_20000_objects/engine")
    ->Unit(benchmark::kMillisecond);

void BM_scene_load_small(benchmark::State& state) {
  load_and_unload(state, 20000);
}
BENCHMARK(BM_scene_load_small)
    ->Name("scene_load_200000_over_20000_objects/baseline")
    ->Unit(benchmark::kMillisecond);

BENCHMARK(BM_scene_load_large)
    ->Name("scene_load_200000_over_parse_alone/engine")
    ->Unit(benchmark::kMillisecond);

void BM_scene_parse_alone(benchmark::State& state) {
  const std::string text = scene_of(200000);
  benchmark::DoNotOptimize(nlohmann::json::parse(text));  // untimed, as the load's first
  for (auto _ : state) {
    nlohmann::json document = nlohmann::json::parse(text);
    benchmark::DoNotOptimize(document);
  }
}
BENCHMARK(BM_scene_parse_alone)
    ->Name("scene_load_200000_over_parse_alone/baseline")
    ->Unit(benchmark::kMillisecond);

}  // namespace
