#pragma once
// The picture side of a host: a GL surface, the 3D pass and the canvas
// renderer on it, and the screenshots of the frames drawn. A frame is worked
// out on the caller's thread and handed to the render thread, which talks to
// the driver while the caller runs the next frame's logic.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gl_surface.h"
#include "options.h"
#include "render_thread.h"
#include "wf/imgui/gui_system.h"
#include "wf/render/renderer.h"
#include "wf/render/scene_renderer.h"

namespace wf::host {

class CanvasOutput {
 public:
  // Null, with `problem` set, when the surface or the renderer fails (a
  // font missing from `data_folder` among them).
  static std::unique_ptr<CanvasOutput> open(const SurfaceRequest& request,
                                            const std::filesystem::path& data_folder,
                                            std::string& problem);

  GlSurface& surface() { return *surface_; }
  // Works out the main camera's view, then the canvases over it, as the
  // engine has them now, at the engine's quality level; the render thread
  // draws them when the frame is saved or presented. Waits first for the
  // frame before to be shown.
  void draw(Engine& engine, const ui::PointerRouter* router);
  // A line drawn over everything in the top-left corner; empty draws none.
  void set_note(const std::string& text) { renderer_->set_note(text); }
  // Writes the frame just drawn to each shot's file. False, with the reason
  // printed, when a file cannot be written.
  // Waits for the frame to be drawn.
  bool save(const std::vector<Screenshot>& shots);
  // Has the render thread draw and show the frame, and returns at once.
  // Without vsync that thread first waits for the driver to finish drawing,
  // so frames cannot pile up in its queue. After the first frame it has the
  // driver compile what the 3D pass uses, behind that frame's picture (the
  // splash, or the loading screen of a scene started at once).
  void present();
  // The render thread's CPU time and allocations since the last call.
  stats::PartTimer::Reading take_render_cost();
  const std::string& driver() const { return driver_; }
  // The renderer's own pictures and fonts for the immediate-mode GUI, so it
  // measures with what draws and keeps no second copy.
  imgui::Host gui_host();

 private:
  CanvasOutput() = default;
  // Draws the frame worked out last, once (on the render thread).
  void submit();
  // The surface goes last: the renderer frees its GL objects in its context.
  std::unique_ptr<GlSurface> surface_;
  std::unique_ptr<render::SceneRenderer> scene_;
  std::unique_ptr<render::Renderer> renderer_;
  std::unique_ptr<imgui::AssetPictures> gui_pictures_;
  std::unique_ptr<imgui::FontMetrics> gui_metrics_;
  // The quality the first frame drew at, until the 3D pass is warmed up at it.
  std::optional<QualityLevel> warm_up_at_;
  bool warmed_up_ = false;
  bool submitted_ = true;
  std::string driver_;
  // Last, so that it gives the context back before the renderers free
  // their GL objects.
  std::unique_ptr<RenderThread> render_;
};

}  // namespace wf::host
