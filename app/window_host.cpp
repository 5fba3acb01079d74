#include "window_host.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include "canvas_output.h"
#include "frame_loop.h"
#include "frame_time_note.h"
#include "host_session.h"
#include "pointer_lock.h"
#include "sdl_input.h"
#include "wf/audio/audio_system.h"
#include "wf/audio/device_output.h"
#include "wf/device/address_opener.h"
#include "wf/imgui/gui_system.h"
#include "wf/ui/pointer_router.h"
#include "wf/ui/touch_controls.h"

namespace wf::host {

namespace {

constexpr double kOffscreenSeconds = 10.0;
// A stall (a dragged window, a debugger) counts as this long at most, so the
// game does not leap ahead.
constexpr float kLongestFrame = 0.25f;

// Keeps the window's pointer lock and cursor as the game asks and the
// player allows.
class PointerRequests {
 public:
  void handle(const SDL_Event& event) { lock_.handle(event); }
  void apply(const Input& input) {
    const PointerState wanted = lock_.wanted(input);
    if (wanted.locked != shown_.locked) {
      SDL_SetRelativeMouseMode(wanted.locked ? SDL_TRUE : SDL_FALSE);
    }
    if (wanted.visible != shown_.visible) SDL_ShowCursor(wanted.visible ? SDL_ENABLE : SDL_DISABLE);
    shown_ = wanted;
  }

 private:
  PointerLock lock_;
  PointerState shown_;
};

// Shows the phone's keyboard (SDL's text input) while a GUI text field has
// the focus, and lends the GUI SDL's clipboard.
class TextInputRequests {
 public:
  void apply(Engine& engine) {
    imgui::GuiSystem* gui = &engine.system<imgui::GuiSystem>();
    if (!clipboard_lent_) {
      gui->lend_clipboard(
          [] {
            char* text = SDL_GetClipboardText();
            std::string copy = text != nullptr ? text : "";
            SDL_free(text);
            return copy;
          },
          [](const std::string& text) { SDL_SetClipboardText(text.c_str()); });
      clipboard_lent_ = true;
    }
    const bool wanted = gui->wants_text_input();
    if (wanted == active_) return;
    active_ = wanted;
    if (active_)
      SDL_StartTextInput();
    else
      SDL_StopTextInput();
  }

 private:
  bool clipboard_lent_ = false;
  bool active_ = true;  // SDL starts with text input on
};

// How long a run lasts: a number of frames, or (at the measured frame time)
// seconds of unscaled time; neither means until the window closes.
struct RunLength {
  std::optional<long> frames;
  std::optional<double> seconds;
  bool over(long frame, const Time& time) const {
    if (frames) return frame >= *frames;
    return seconds && time.unscaled_since_start() >= *seconds - 1e-9;
  }
};

RunLength run_length(const Options& options, bool offscreen) {
  if (options.frames) return {options.frames, {}};
  std::optional<double> seconds = options.seconds;
  // Offscreen nobody can close the window.
  if (!seconds && offscreen) seconds = kOffscreenSeconds;
  if (seconds && options.dt) return {std::lround(*seconds / *options.dt), {}};
  return {{}, seconds};
}

// The window's frame: events, the script, the engine, drawing and the
// screenshots, the same whoever drives the frames.
class WindowFrames final : public FrameBody {
 public:
  WindowFrames(const Options& options, std::unique_ptr<HostSession> session,
               std::unique_ptr<CanvasOutput> output)
      : options_(options),
        session_(std::move(session)),
        output_(std::move(output)),
        length_(run_length(options, output_->surface().offscreen())),
        // A fixed frame time runs as fast as it can; a measured one without
        // vsync is held to the display rate it would have had.
        paced_(!output_->surface().vsync() && !options.dt) {
    Engine& engine = session_->engine();
    engine.input().note_device(starting_device(SDL_GetPlatform(), options.touch_screen));
    status_ = session_->start() ? 0 : 1;
    last_ = SDL_GetPerformanceCounter();
  }

  bool paced() const override { return paced_; }
  HostSession& session() override { return *session_; }

  bool frame() override {
    Engine& engine = session_->engine();
    if (status_ != 0 || length_.over(frame_, engine.time())) return false;
    GlSurface& surface = output_->surface();
    const Uint64 now = SDL_GetPerformanceCounter();
    const float measured =
        static_cast<float>(now - last_) / static_cast<float>(SDL_GetPerformanceFrequency());
    last_ = now;
    const float dt =
        options_.dt.value_or(frame_ == 0 ? 1.0f / 60.0f : std::min(measured, kLongestFrame));
    ++frame_;

    const stats::PartTimer logic;
    engine.input().begin_frame();
    events_.set_window(glm::vec2(surface.point_size()));
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
      pointer_requests_.handle(event);
      if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F3 && event.key.repeat == 0) {
        frame_time_.toggle();
      }
      events_.handle(event, engine.input());
      follow_app_life(event, engine);
    }
    // Measured after the events, so that a resize among them (a rotation, a
    // window moved to a denser screen, a restore) holds for the whole frame.
    const glm::vec2 window = events_.window();
    session_->set_display(surface.pixel_size(), surface.dpi());
    if (events_.quit_requested()) return false;
    if (!session_->feed_script(dt)) {
      status_ = 1;
      return false;
    }
    touch_.set_screen_size(window);
    touch_.process(engine);
    pointer_.set_screen_size(window);
    pointer_.process(engine);
    if (events_.take_pointer_gone()) pointer_.pointer_left();

    engine.frame(dt);
    if (!session_->check_engine()) {
      status_ = 1;
      return false;
    }
    pointer_requests_.apply(engine.input());
    text_input_.apply(engine);
    const stats::PartTimer::Reading logic_part = logic.stop();
    const stats::PartTimer drawing;
    output_->set_note(frame_time_.text());
    output_->draw(engine, &pointer_);
    if (!output_->save(session_->screenshots().take_due(engine.time().since_start()))) status_ = 1;
    output_->present();
    const stats::PartTimer::Reading drawing_part = drawing.stop();
    session_->record_frame(logic_part, drawing_part, output_->take_render_cost());
    frame_time_.add(logic_part.cpu_seconds + drawing_part.cpu_seconds, measured);
    return true;
  }

  int finish() override { return session_->finish(status_); }

 private:
  Options options_;
  std::unique_ptr<HostSession> session_;
  std::unique_ptr<CanvasOutput> output_;
  RunLength length_;
  bool paced_;
  SdlInput events_;
  ui::TouchRouter touch_;
  ui::PointerRouter pointer_;
  PointerRequests pointer_requests_;
  TextInputRequests text_input_;
  FrameTimeNote frame_time_;
  int status_ = 0;
  long frame_ = 0;
  Uint64 last_ = 0;
};

}  // namespace

int run_window(const Options& options) {
  auto session = std::make_unique<HostSession>(options);
  if (!session->ok()) return 1;
  Engine& engine = session->engine();

  std::string problem;
  std::unique_ptr<CanvasOutput> output = CanvasOutput::open(
      {"Wildfight", {options.window_width, options.window_height}, false, true, options.gles},
      engine.config().data_folder, problem);
  if (output == nullptr) {
    wf::print(stderr, "wildfight: cannot open the window: {}\n", problem);
    return 1;
  }
  engine.system<imgui::GuiSystem>().set_host(output->gui_host());
  engine.system<wf::device::AddressOpener>().set_backend(
      [](const std::string& address) { return SDL_OpenURL(address.c_str()) == 0; });
  // Falls back to recording, with a warning, when there is no audio device.
  audio::use_device_output(engine.system<wf::audio::AudioSystem>());

  const GlSurface& surface = output->surface();
  const glm::ivec2 pixels = surface.pixel_size();
  wf::print(stderr, "wildfight: {}, {}x{} pixels, {}, data {}, scene {}\n",
            surface.offscreen() ? "offscreen" : "window", pixels.x, pixels.y, output->driver(),
            engine.config().data_folder.string(), options.scene);
  return run_frames(std::make_unique<WindowFrames>(options, std::move(session), std::move(output)));
}

}  // namespace wf::host
