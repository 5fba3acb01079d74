/*
 * Makes an SDL window with a GL context and owns both, along with its hold on SDL's video
 * subsystem. open() makes one attempt, then a second one offscreen if the request allows it; an
 * attempt walks the context kinds in order until the driver accepts one. What a failed attempt
 * leaves behind is undone by close(), which the destructor calls too. Opening, closing, presenting
 * and moving the context each hold a DriverAllocations guard.
 */
#include "gl_surface.h"

#include <string_view>

#include "driver_allocations.h"
#include "wf/core/log.h"

namespace wf::host {

namespace {

struct ContextKind {
  int profile;
  int major;
  int minor;
};
// In order of preference: ES 3.0 is tried when core 3.3 is refused or the request skips it.
constexpr ContextKind kContextKinds[] = {
    {SDL_GL_CONTEXT_PROFILE_CORE, 3, 3},
    {SDL_GL_CONTEXT_PROFILE_ES, 3, 0},
};

}  // namespace

std::unique_ptr<GlSurface> GlSurface::open(const SurfaceRequest& request, std::string& problem) {
  std::unique_ptr<GlSurface> surface(new GlSurface());
  if (surface->try_open(request, request.offscreen, problem)) return surface;
  if (request.offscreen || !request.offscreen_if_no_display) return nullptr;
  log::warning("no window ({}); rendering offscreen", problem);
  // SDL chooses its video driver when video starts, so it has to be shut down before the offscreen
  // hint can take effect.
  surface->close();
  if (surface->try_open(request, true, problem)) return surface;
  return nullptr;
}

GlSurface::~GlSurface() {
  close();
}

bool GlSurface::try_open(const SurfaceRequest& request, bool offscreen, std::string& problem) {
  const DriverAllocations driver_memory;
  // Offscreen runs must never show a window, whatever the environment says.
  if (offscreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  // Read when the video driver starts, so it is set before SDL_InitSubSystem.
  SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches arrive once, as touches
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    problem = std::string("SDL video does not start: ") + SDL_GetError();
    return false;
  }
  // Set as soon as video runs, so that close() balances the start even if a later step fails.
  video_started_ = true;
  // With no display SDL may choose the offscreen driver by itself.
  const char* driver = SDL_GetCurrentVideoDriver();
  offscreen_ = offscreen || (driver != nullptr && std::string_view(driver) == "offscreen");
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= offscreen_ ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN;
  for (const ContextKind& kind : kContextKinds) {
    if (request.gles_only && kind.profile != SDL_GL_CONTEXT_PROFILE_ES) continue;
    // SDL picks the window's pixel format from these attributes, so they come before
    // SDL_CreateWindow, and a refused context takes its window with it.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, kind.profile);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kind.major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kind.minor);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    window_ = SDL_CreateWindow(request.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, request.size.x, request.size.y, flags);
    if (window_ == nullptr) {
      problem = std::string("no window: ") + SDL_GetError();
      return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (context_ != nullptr) break;
    problem = std::string("no OpenGL context: ") + SDL_GetError();
    SDL_DestroyWindow(window_);
    window_ = nullptr;
  }
  // Each kind tried was refused; `problem` holds the last reason.
  if (context_ == nullptr) return false;
  SDL_GL_MakeCurrent(window_, context_);
  // SDL returns 0 when it accepts the interval. Offscreen the interval is not even asked for.
  vsync_ = !offscreen_ && SDL_GL_SetSwapInterval(1) == 0;
  return true;
}

void GlSurface::close() {
  const DriverAllocations driver_memory;
  // The context goes before its window, and both before the video subsystem. Clearing the fields
  // makes a second close() do nothing.
  if (context_ != nullptr) SDL_GL_DeleteContext(context_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  if (video_started_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  context_ = nullptr;
  window_ = nullptr;
  video_started_ = false;
}

void GlSurface::present() const {
  const DriverAllocations driver_memory;
  SDL_GL_SwapWindow(window_);
}

void GlSurface::make_current() const {
  const DriverAllocations driver_memory;
  SDL_GL_MakeCurrent(window_, context_);
}

void GlSurface::release_current() const {
  const DriverAllocations driver_memory;
  SDL_GL_MakeCurrent(window_, nullptr);
}

glm::ivec2 GlSurface::pixel_size() const {
  glm::ivec2 size{0, 0};
  SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
  return size;
}

glm::ivec2 GlSurface::point_size() const {
  glm::ivec2 size{0, 0};
  SDL_GetWindowSize(window_, &size.x, &size.y);
  return size;
}

float GlSurface::dpi() const {
  float diagonal = 0;
  const int index = SDL_GetWindowDisplayIndex(window_);
  if (index < 0 || SDL_GetDisplayDPI(index, &diagonal, nullptr, nullptr) != 0) return 0;
  return diagonal;
}

}  // namespace wf::host
