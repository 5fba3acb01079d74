// Feeds arbitrary bytes to the scene loader as a scene file. Loading must
// either build the scene or stop with an error; it must never crash, hang
// or read outside the data folder.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "outcome_report.h"
#include "wf/core/engine.h"
#include "wf/core/log.h"

namespace {

const std::filesystem::path& data_folder() {
  static const std::filesystem::path folder = [] {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("wf-scene-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "scenes");
    // A template the input may link to by file name.
    std::ofstream(dir / "scenes/part.json")
        << R"({"name": "Part", "components": [{"type": "Canvas"}]})";
    return dir;
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  static wf::CaptureSink quiet;  // keeps the fuzzer's output readable
  static const wf::ScopedSink attach{quiet};
  quiet.clear();
  {
    std::ofstream out(data_folder() / "scenes/input.json", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(size));
  }
  wf::EngineConfig config;
  config.data_folder = data_folder();
  wf::Engine engine(config);
  const wf::Scene* scene = engine.load_scene_file_now("scenes/input.json");
  if (wf::fuzz::reporting()) {
    std::size_t objects = 0;
    engine.for_each_object([&](wf::Object&) { ++objects; }, true);
    wf::fuzz::report(size, scene != nullptr ? "loaded " + std::to_string(objects) + " objects"
                                            : engine.failure());
  }
  if (scene != nullptr) {
    // A loaded scene must also run: start steps, a frame, its end.
    engine.frame(1.0f / 60.0f);
    engine.frame(1.0f / 60.0f);
  }
  return 0;
}
