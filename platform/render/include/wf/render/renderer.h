#pragma once
// Draws the canvases with OpenGL 3.3 core or OpenGL ES 3.0 (the shaders are
// written in the language both accept; only their #version line differs).
// One vertex buffer, one atlas texture, one draw per frame. Preparing a
// frame and submitting it are apart, so that they may run on two threads.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "wf/core/math.h"
#include "wf/render/canvas_painter.h"
#include "wf/render/draw_list.h"
#include "wf/render/render_assets.h"

namespace wf {
class Engine;
}

namespace wf::ui {
class PointerRouter;
}

namespace wf::render {

// Looks up an OpenGL entry point by name in the current context's driver.
using GlProcLoader = void* (*)(const char* name);

// Drawing added into the same frame between the canvases sorted below
// ui::kAboveGuiSortOrder and the others (the GUI's layer, under adverts).
using Overlay = std::function<void(RenderAssets& assets, ivec2 pixels, DrawList& out)>;

class Renderer {
 public:
  // Needs a current context. Null, with `problem` set, when the fonts, the
  // driver or the shaders fail.
  static std::unique_ptr<Renderer> create(GlProcLoader loader, const FontFiles& fonts,
                                          std::string& problem);
  // The same with pictures and glyphs made beforehand (off this thread).
  static std::unique_ptr<Renderer> create(GlProcLoader loader, std::unique_ptr<RenderAssets> assets,
                                          std::string& problem);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Works out the canvases' frame for a framebuffer `pixels` in size, on
  // the CPU with no driver call, so that the engine may run its next frame
  // while another thread submits this one.
  void prepare(const Engine& engine, ivec2 pixels, const ui::PointerRouter* router,
               const Overlay* overlay = nullptr);
  // Draws the frame prepared last on the framebuffer, clearing it first
  // unless it already holds a picture to draw over. Needs the context, and
  // no prepare() running at the same time.
  void submit(bool clear = true);
  // A line of text drawn over the canvases in the top-left corner (a
  // host's frame time); empty draws nothing.
  void set_note(const std::string& text);
  // The framebuffer as RGBA bytes, bottom row first.
  std::vector<std::uint8_t> read_pixels(ivec2 pixels) const;
  // Waits until the driver has drawn everything asked of it.
  void finish() const;

  // The driver's own description, for the log.
  std::string driver() const;

  // The pictures and glyphs it draws with (the GUI measures text with them).
  RenderAssets& assets() { return *assets_; }

 private:
  struct Gl;
  explicit Renderer(std::unique_ptr<RenderAssets> assets);

  std::unique_ptr<RenderAssets> assets_;
  CanvasPainter painter_;
  DrawList frame_;
  ivec2 pixels_{0, 0};
  std::string note_;
  std::unique_ptr<Gl> gl_;
};

}  // namespace wf::render
