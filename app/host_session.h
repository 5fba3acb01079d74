#pragma once
// What both hosts share around the engine loop: the log sinks, the input
// script (checked whole before anything runs), the engine with its address
// opener, the screenshots still to take, and the closing dump and summary.

#include <memory>
#include <string>
#include <vector>

#include "options.h"
#include "script_runner.h"
#include "wf/core/engine.h"
#include "wf/core/log.h"
#include "wf/stats/frame_stats.h"

namespace wf::host {

// The screenshots asked for, earliest first; each is taken once, on the
// first frame that reaches its game time.
class ScreenshotSchedule {
 public:
  explicit ScreenshotSchedule(std::vector<Screenshot> shots);
  // The shots whose time has come by game time `now`, removed from the schedule.
  std::vector<Screenshot> take_due(double now);
  bool empty() const { return next_ == shots_.size(); }
  // The first shot not taken yet; the schedule must not be empty.
  const Screenshot& next() const { return shots_[next_]; }

 private:
  std::vector<Screenshot> shots_;
  std::size_t next_ = 0;
};

// The exit code of a run that went well except that its last save failed.
inline constexpr int kSaveFailedStatus = 3;

class HostSession {
 public:
  // Attaches the log sinks, reads and checks the input script and makes the
  // engine. When any of it fails, ok() is false and the reason is printed.
  explicit HostSession(const Options& options);
  ~HostSession();
  HostSession(const HostSession&) = delete;
  HostSession& operator=(const HostSession&) = delete;

  bool ok() const { return engine_ != nullptr; }
  Engine& engine() { return *engine_; }
  ScreenshotSchedule& screenshots() { return screenshots_; }

  // Loads the build list and the first scene.
  bool start();
  // Feeds the script events due by the end of a coming frame of `dt`
  // unscaled seconds. False, with the reason printed, when one names
  // nothing that exists.
  bool feed_script(float dt);
  // Before a frame: the screen is `pixels` large with `os_dpi` dots per
  // inch (0 when the OS does not say); the options' density and safe area
  // stand in for the OS's. Tells the engine's display and input.
  void set_display(glm::vec2 pixels, float os_dpi);
  // The safe area and density changed while running (a browser page turned,
  // or moved to another screen): they stand in for --safe-area and --dpi
  // from the next set_display on. Values those options would refuse are
  // refused here too, with the reason printed and nothing changed.
  bool change_display(const Insets& safe_area, float dpi);
  // After a frame: false, with the reason printed, once the engine stopped
  // on unloadable data.
  bool check_engine();
  // With --stats: notes one frame's game logic and drawing.
  void record_frame(const stats::PartTimer::Reading& logic,
                    const stats::PartTimer::Reading& drawing);
  // The same with the render thread's work since the frame before.
  void record_frame(const stats::PartTimer::Reading& logic,
                    const stats::PartTimer::Reading& drawing,
                    const stats::PartTimer::Reading& render_thread);
  // Writes the dump, reports screenshots never reached, shuts the engine
  // down and prints the summary (and the figures of --stats). Returns the
  // process exit code.
  int finish(int status);

 private:
  bool read_script();

  Options options_;
  StderrSink stderr_sink_{LogLevel::warning};
  ScopedSink attach_stderr_{stderr_sink_};
  std::unique_ptr<FileSink> file_sink_;
  std::unique_ptr<ScopedSink> attach_file_;
  ParsedScript script_;
  std::unique_ptr<ScriptRunner> runner_;
  ScreenshotSchedule screenshots_;
  std::unique_ptr<stats::FrameStats> stats_;
  std::unique_ptr<Engine> engine_;
};

}  // namespace wf::host
