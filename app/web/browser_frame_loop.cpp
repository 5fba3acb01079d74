// The browser's main loop: the page calls the frame body back once per
// display frame (requestAnimationFrame), so the body never blocks the page.
// A hidden page gets no more frames, so going hidden is played through at
// once as an app going to the background (the game pauses and saves), and
// coming back as its return.
// Between frames the page tells the running game what only it learns
// (page.js calls these): how a save's write-through to IndexedDB went, and
// a new safe area or density.
#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include "frame_loop.h"
#include "host_session.h"

namespace wf::host {

namespace {

FrameBody* running = nullptr;

void push_app_event(Uint32 type) {
  SDL_Event event{};
  event.type = type;
  SDL_PushEvent(&event);
}

EM_BOOL visibility_changed(int /*type*/, const EmscriptenVisibilityChangeEvent* change,
                           void* /*data*/) {
  if (running == nullptr) return EM_FALSE;
  if (change->hidden != 0) {
    push_app_event(SDL_APP_WILLENTERBACKGROUND);
    push_app_event(SDL_APP_DIDENTERBACKGROUND);
    running->frame();  // the last frame before the page sleeps: it saves
  } else {
    push_app_event(SDL_APP_WILLENTERFOREGROUND);
    push_app_event(SDL_APP_DIDENTERFOREGROUND);
  }
  return EM_FALSE;
}

void browser_frame(void* /*data*/) {
  if (running->frame()) return;
  emscripten_cancel_main_loop();
  const int status = running->finish();
  delete running;  // the loop owned it from run_frames on
  running = nullptr;
  emscripten_force_exit(status);
}

}  // namespace

int run_frames(std::unique_ptr<FrameBody> body) {
  running = body.release();
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, visibility_changed);
  // The browser paces the frames to the display itself.
  emscripten_set_main_loop_arg(browser_frame, nullptr, 0, false);
  return 0;
}

}  // namespace wf::host

extern "C" {

EMSCRIPTEN_KEEPALIVE void wildfight_progress_written_through(int written) {
  if (wf::host::running == nullptr) return;
  wf::host::running->session().engine().prefs().written_through(
      written != 0, "the browser did not keep it in its storage");
}

// The safe area's insets in device pixels and the density in dots per inch.
EMSCRIPTEN_KEEPALIVE void wildfight_display_changed(float left, float top, float right,
                                                    float bottom, float dpi) {
  if (wf::host::running == nullptr) return;
  wf::host::running->session().change_display({left, right, top, bottom}, dpi);
}

}  // extern "C"
