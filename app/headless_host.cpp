#include "headless_host.h"

#include <fmt/format.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>

#include "script_runner.h"
#include "wf/core/engine.h"
#include "wf/core/log.h"
#include "wf/core/scene_file.h"

namespace wf::host {

namespace {
constexpr double kDefaultSeconds = 10.0;

std::string default_data_folder() { return WF_DATA_DIR; }

bool read_file(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream text;
  text << in.rdbuf();
  out = text.str();
  return true;
}
}  // namespace

int run_headless(const Options& options) {
  StderrSink stderr_sink(LogLevel::warning);
  const ScopedSink attach_stderr(stderr_sink);
  std::unique_ptr<FileSink> file_sink;
  std::unique_ptr<ScopedSink> attach_file;
  if (!options.log.empty()) {
    file_sink = std::make_unique<FileSink>(options.log);
    if (!file_sink->is_open()) {
      fmt::print(stderr, "wildfight: cannot write the log file {}\n", options.log);
      return 1;
    }
    attach_file = std::make_unique<ScopedSink>(*file_sink);
  }

  // The script is checked whole before anything runs.
  ParsedScript script;
  if (!options.input.empty()) {
    std::string text;
    if (!read_file(options.input, text)) {
      fmt::print(stderr, "wildfight: cannot read the input script {}\n", options.input);
      return 1;
    }
    script = parse_input_script(text);
    if (!script.ok()) {
      fmt::print(stderr, "wildfight: {}: {}\n", options.input, script.error);
      return 1;
    }
  }
  ScriptRunner runner(std::move(script));

  EngineConfig config;
  config.data_folder = options.data.empty() ? default_data_folder() : options.data;
  config.prefs_file = options.prefs.empty() ? PrefStore::default_path("wildfight", "wildfight")
                                            : std::filesystem::path(options.prefs);
  config.seed = options.seed;
  config.deterministic_loading = true;
  Engine engine(config);

  const float dt = options.dt.value_or(1.0f / 60.0f);
  const long frames = options.frames ? *options.frames
                                     : std::lround(options.seconds.value_or(kDefaultSeconds) / dt);
  fmt::print(stderr, "wildfight: headless, data {}, scene {}, {} frames of {:.4f} s\n",
             config.data_folder.string(), options.scene, frames, dt);

  int status = 0;
  if (!engine.load_build_list() || !engine.load_scene_now(options.scene)) status = 1;
  for (long frame = 0; status == 0 && frame < frames; ++frame) {
    engine.input().begin_frame();
    const double frame_end = engine.time().since_start() + dt * engine.time().scale();
    if (std::string problem = runner.apply_due(engine, frame_end); !problem.empty()) {
      fmt::print(stderr, "wildfight: {}: {}\n", options.input, problem);
      status = 1;
      break;
    }
    engine.frame(dt);
    if (engine.failed()) status = 1;
  }
  if (status != 0 && engine.failed()) fmt::print(stderr, "wildfight: {}\n", engine.failure());

  if (!options.dump.empty()) {
    std::ofstream out(options.dump, std::ios::binary | std::ios::trunc);
    out << dump_world(engine).dump(2) << '\n';
    if (!out) {
      fmt::print(stderr, "wildfight: cannot write the dump {}\n", options.dump);
      status = 1;
    }
  }
  engine.shutdown();
  if (status == 0) {
    fmt::print(stderr, "wildfight: ran {} frames ({:.2f} s of game time)\n",
               engine.time().frame_count(), engine.time().since_start());
  }
  return status;
}

}  // namespace wf::host
