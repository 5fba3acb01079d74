/*
 * Plays a session at a fixed frame time without a window or any pacing. Each frame feeds the
 * script events that are due, runs the touch and pointer routers, steps the engine and takes the
 * screenshots whose game time has come. A failure in the loop sets the status, which ends the run
 * and goes through finish() to the exit code.
 */
#include "headless_host.h"

#include <fmt/format.h>

#include <cmath>
#include <memory>

#include "canvas_output.h"
#include "host_session.h"
#include "stop_signals.h"
#include "wf/ui/pointer_router.h"
#include "wf/ui/touch_controls.h"

namespace wf::host {

namespace {
constexpr double kDefaultSeconds = 10.0;
}  // namespace

int run_headless(const Options& options) {
  const StopSignals stop;  // from before the run says it has begun
  HostSession session(options);
  if (!session.ok()) return 1;
  Engine& engine = session.engine();

  // Screenshots are drawn offscreen, only on the frames that take them.
  std::unique_ptr<CanvasOutput> output;
  if (!session.screenshots().empty()) {
    std::string problem;
    output = CanvasOutput::open(
        {"Wildfight", {options.window_width, options.window_height}, true, false, options.gles},
        engine.config().data_folder, problem);
    if (output == nullptr) {
      wf::print(stderr, "wildfight: cannot render the screenshots offscreen: {}\n", problem);
      return 1;
    }
    // Set before session.start(), which has the GUI make its own pictures when no host gives it
    // any.
    engine.system<imgui::GuiSystem>().set_host(output->gui_host());
  }

  const float dt = options.dt.value_or(1.0f / 60.0f);
  // A frame count wins over seconds. The quotient is rounded because 1/60 as a float is slightly
  // too large: 10 s gives 599.99997, which truncation would turn into 599 frames.
  const long frames = options.frames ? *options.frames
                                     : std::lround(options.seconds.value_or(kDefaultSeconds) / dt);
  wf::print(stderr, "wildfight: headless, data {}, scene {}, {} frames of {:.4f} s\n",
            engine.config().data_folder.string(), options.scene, frames, dt);

  // Script positions are canvas units, whatever the screen's size.
  const glm::vec2 screen(options.window_width, options.window_height);
  ui::TouchRouter touch;
  touch.set_screen_size(screen);
  ui::PointerRouter pointer;
  pointer.set_screen_size(screen);
  int status = session.start() ? 0 : 1;
  for (long frame = 0; status == 0 && frame < frames && !stop.requested(); ++frame) {
    const stats::PartTimer logic;
    engine.input().begin_frame();
    session.set_display(screen, 0);
    if (!session.feed_script(dt)) {
      status = 1;
      break;
    }
    touch.process(engine);
    pointer.process(engine);
    engine.frame(dt);
    if (!session.check_engine()) {
      status = 1;
      break;
    }
    const stats::PartTimer::Reading logic_part = logic.stop();
    // Drawn only on the frames that take screenshots.
    const stats::PartTimer drawing;
    const std::vector<Screenshot> due = session.screenshots().take_due(engine.time().since_start());
    if (!due.empty()) {
      // `output` is not null here: a shot can be due only if the schedule had shots at the start.
      output->draw(engine, &pointer);
      // No break, so this frame is still recorded before the loop condition ends the run.
      if (!output->save(due)) status = 1;
    }
    session.record_frame(logic_part, drawing.stop());
  }
  // Shuts the engine down while `output`, which owns the pictures and fonts lent to the GUI, still
  // exists.
  return session.finish(status);
}

}  // namespace wf::host
