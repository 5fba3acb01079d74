#pragma once
// An SDL window with an OpenGL context: OpenGL 3.3 core where the driver
// has it (unless asked for ES only), else OpenGL ES 3.0. Offscreen it uses SDL's offscreen video
// driver (Mesa's software rendering through EGL), which needs no display.

#include <SDL.h>

#include <glm/vec2.hpp>
#include <memory>
#include <string>

namespace wf::host {

struct SurfaceRequest {
  std::string title;
  glm::ivec2 size{1280, 720};  // window points
  bool offscreen = false;
  // A window host with no display falls back to rendering offscreen.
  bool offscreen_if_no_display = false;
  // Only OpenGL ES 3.0, never OpenGL 3.3 core.
  bool gles_only = false;
};

class GlSurface {
 public:
  // Null, with `problem` set, when no window or context can be made.
  static std::unique_ptr<GlSurface> open(const SurfaceRequest& request, std::string& problem);
  ~GlSurface();
  GlSurface(const GlSurface&) = delete;
  GlSurface& operator=(const GlSurface&) = delete;

  bool offscreen() const { return offscreen_; }
  // Whether presenting waits for the display; offscreen it never does.
  bool vsync() const { return vsync_; }
  // The framebuffer in pixels, and the window in the points pointer
  // positions are measured in; they differ on high-density displays.
  glm::ivec2 pixel_size() const;
  glm::ivec2 point_size() const;
  // The density of the display the window is on; 0 when SDL cannot tell.
  float dpi() const;
  void present() const;
  // The context is current on one thread at a time: these move it.
  void make_current() const;
  void release_current() const;

  static void* proc_address(const char* name) { return SDL_GL_GetProcAddress(name); }

 private:
  GlSurface() = default;
  bool try_open(const SurfaceRequest& request, bool offscreen, std::string& problem);
  void close();

  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  bool video_started_ = false;
  bool offscreen_ = false;
  bool vsync_ = false;
};

}  // namespace wf::host
