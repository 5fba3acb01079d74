#include "host_session.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>

#include "option_paths.h"
#include "wf/ads/ad_network.h"
#include "wf/audio/audio_system.h"
#include "wf/core/file_read.h"
#include "wf/core/scene_file.h"
#include "wf/device/address_opener.h"
#include "wf/imgui/gui_system.h"
#include "wf/navigation/navigation_system.h"
#include "wf/ui/canvas_view.h"
#include "wf/ui/save_notice.h"

namespace wf::host {

ScreenshotSchedule::ScreenshotSchedule(std::vector<Screenshot> shots) : shots_(std::move(shots)) {
  std::stable_sort(shots_.begin(), shots_.end(),
                   [](const Screenshot& a, const Screenshot& b) { return a.time < b.time; });
}

std::vector<Screenshot> ScreenshotSchedule::take_due(double now) {
  std::vector<Screenshot> due;
  while (next_ < shots_.size() && shots_[next_].time <= now + 1e-9) due.push_back(shots_[next_++]);
  return due;
}

HostSession::HostSession(const Options& options)
    : options_(options), screenshots_(options.screenshots) {
  if (!options_.log.empty()) {
    file_sink_ = std::make_unique<FileSink>(options_.log);
    if (!file_sink_->is_open()) {
      wf::print(stderr, "wildfight: cannot write the log file {}\n", options_.log);
      return;
    }
    attach_file_ = std::make_unique<ScopedSink>(*file_sink_);
  }
  if (!read_script()) return;
  runner_ = std::make_unique<ScriptRunner>(std::move(script_));
  if (options_.stats) stats_ = std::make_unique<stats::FrameStats>();

  EngineConfig config;
  config.data_folder = data_folder(options_);
  config.prefs_file = prefs_file(options_);
  config.seed = options_.seed;
  // A run at a fixed frame time repeats its frames exactly, background loads
  // included; a window at the measured time (a player's) loads at the
  // loader's own pace instead of a step per frame.
  config.deterministic_loading = options_.headless || options_.dt.has_value();
  engine_ = std::make_unique<Engine>(config);
  // A progress file this run may not write is the player's to sort out
  // first; the store has said why.
  if (!engine_->prefs().blocked_reason().empty()) {
    engine_.reset();
    return;
  }
  ui::show_failed_saves(*engine_);
  engine_->system<wf::ads::AdNetwork>().configure({options_.ads_fill, options_.ads_latency});
  // Built navigation meshes are kept beside the player's progress.
  engine_->system<navigation::NavigationSystem>().set_cache_folder(config.prefs_file.parent_path() /
                                                                   "navmesh_cache");
}

HostSession::~HostSession() = default;

bool HostSession::read_script() {
  if (options_.input.empty()) return true;
  std::string text;
  std::string problem;
  if (read_regular_file(options_.input, kLargestDataFile, text, problem) != FileRead::read) {
    wf::print(stderr, "wildfight: cannot read the input script: {}\n",
              problem.empty() ? options_.input + " is gone" : problem);
    return false;
  }
  script_ = parse_input_script(text);
  if (!script_.ok()) {
    wf::print(stderr, "wildfight: {}: {}\n", options_.input, script_.error);
    return false;
  }
  return true;
}

bool HostSession::start() {
  // The sounds are made on a worker while the splash loads, not in a frame.
  audio::SoundLibrary& sounds = engine_->system<audio::AudioSystem>().library();
  sounds.make_all_in_background();
  // Without a host's pictures the GUI paints its own, also on a worker.
  engine_->system<imgui::GuiSystem>().make_assets_in_background();
  if (!engine_->load_build_list() || !engine_->load_scene_now(options_.scene)) {
    wf::print(stderr, "wildfight: {}\n", engine_->failure());
    return false;
  }
  // The splash shows while its background load waits for the sounds; a run
  // started at a later scene waits here, as that load would, so that no
  // frame of it makes the clip it first plays.
  if (options_.scene != 0) sounds.finish_making();
  return true;
}

bool HostSession::feed_script(float dt) {
  const double frame_end = engine_->time().since_start() + dt * engine_->time().scale();
  if (std::string problem = runner_->apply_due(*engine_, frame_end); !problem.empty()) {
    wf::print(stderr, "wildfight: {}: {}\n", options_.input, problem);
    return false;
  }
  return true;
}

void HostSession::set_display(glm::vec2 pixels, float os_dpi) {
  Display& display = engine_->display();
  display.size = pixels;
  display.safe_area = options_.safe_area;
  display.dpi = options_.dpi > 0 ? options_.dpi : os_dpi;
  engine_->input().set_screen_size(ui::canvas_size(ui::kPointerReference, pixels));
}

bool HostSession::change_display(const Insets& safe_area, float dpi) {
  const auto inset = [](float pixels) {
    return pixels >= 0 && pixels <= static_cast<float>(kLargestWindow);  // false for NaN
  };
  if (!inset(safe_area.left) || !inset(safe_area.top) || !inset(safe_area.right) ||
      !inset(safe_area.bottom) || !(dpi >= 1 && dpi <= kHighestDpi)) {
    wf::print(stderr,
              "wildfight: the display's new safe area ({},{},{},{}) or density ({}) is out of "
              "range; the old ones stay\n",
              safe_area.left, safe_area.top, safe_area.right, safe_area.bottom, dpi);
    return false;
  }
  options_.safe_area = safe_area;
  options_.dpi = dpi;
  return true;
}

bool HostSession::check_engine() {
  if (!engine_->failed()) return true;
  wf::print(stderr, "wildfight: {}\n", engine_->failure());
  return false;
}

void HostSession::record_frame(const stats::PartTimer::Reading& logic,
                               const stats::PartTimer::Reading& drawing) {
  if (stats_ != nullptr) stats_->record(logic, drawing);
}

void HostSession::record_frame(const stats::PartTimer::Reading& logic,
                               const stats::PartTimer::Reading& drawing,
                               const stats::PartTimer::Reading& render_thread) {
  if (stats_ != nullptr) stats_->record(logic, drawing, render_thread);
}

int HostSession::finish(int status) {
  if (!options_.dump.empty()) {
    std::ofstream out(options_.dump, std::ios::binary | std::ios::trunc);
    out << dump_world(*engine_).dump(2) << '\n';
    if (!out) {
      wf::print(stderr, "wildfight: cannot write the dump {}\n", options_.dump);
      status = 1;
    }
  }
  if (status == 0 && !screenshots_.empty()) {
    const Screenshot& missed = screenshots_.next();
    wf::print(
        stderr,
        "wildfight: the run ended at {:.2f} s of game time, before the screenshot {} at {} s\n",
        engine_->time().since_start(), missed.file, missed.time);
    status = 1;
  }
  ui::stop_showing_failed_saves(*engine_);
  engine_->shutdown();
  if (status == 0 && engine_->prefs().last_save_failed()) {
    wf::print(stderr, "wildfight: the last save of progress to {} failed\n",
              engine_->prefs().file().string());
    status = kSaveFailedStatus;
  }
  if (status == 0) {
    wf::print(stderr, "wildfight: ran {} frames ({:.2f} s of game time)\n",
              engine_->time().frame_count(), engine_->time().since_start());
  }
  if (stats_ != nullptr) {
    for (const std::string& line : stats_->report()) wf::print("{}\n", line);
  }
  return status;
}

}  // namespace wf::host
