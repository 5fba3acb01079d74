/*
 * Opens the GL surface, the 3D pass and the canvas renderer, then splits each frame between two
 * threads. The caller's thread works out the draw lists in draw(); a job posted by present() or
 * save() issues them through submit() on the render thread. Both threads touch the lists and
 * submitted_, so draw() waits for the posted job before it changes either. A frame goes draw(),
 * then save(), present() or both.
 */
#include "canvas_output.h"

#include <fmt/format.h>

#include <future>

#include "driver_allocations.h"
#include "wf/core/engine.h"
#include "wf/core/log.h"
#include "wf/imgui/gui_painter.h"
#include "wf/imgui/gui_system.h"
#include "wf/render/png.h"

namespace wf::host {

std::unique_ptr<CanvasOutput> CanvasOutput::open(const SurfaceRequest& request,
                                                 const std::filesystem::path& data_folder,
                                                 std::string& problem) {
  // The pictures and glyphs are made on a worker while the surface opens and
  // the 3D pass builds its shaders; this thread only uploads them.
  std::future<render::RenderAssets::Made> assets =
      render::RenderAssets::make_in_background(render::font_files(data_folder));
  // The constructor is private, so make_unique cannot reach it.
  std::unique_ptr<CanvasOutput> output(new CanvasOutput());
  output->surface_ = GlSurface::open(request, problem);
  if (output->surface_ == nullptr) return nullptr;
  // GlSurface::open holds its own guard; this one covers the driver calls made on this thread
  // until open() returns.
  const DriverAllocations driver_memory;
  output->scene_ = render::SceneRenderer::create(&GlSurface::proc_address, problem);
  if (output->scene_ == nullptr) return nullptr;
  render::RenderAssets::Made made = assets.get();
  if (made.assets == nullptr) {
    problem = std::move(made.problem);
    return nullptr;
  }
  output->renderer_ =
      render::Renderer::create(&GlSurface::proc_address, std::move(made.assets), problem);
  if (output->renderer_ == nullptr) return nullptr;
  output->driver_ = output->renderer_->driver();
  log::info("drawing with {}", output->driver_);
  // Started once the GL objects above are built here, because the context is current on one thread
  // at a time.
  output->render_ = std::make_unique<RenderThread>(*output->surface_);
  return output;
}

void CanvasOutput::draw(Engine& engine, const ui::PointerRouter* router) {
  // The frame before is submitted and shown before its lists are refilled.
  render_->wait();
  const glm::ivec2 pixels = surface_->pixel_size();
  const QualityLevel& level = engine.quality().current();
  // Copied, since the engine's level may change before the render thread uses it.
  if (!warmed_up_ && !warm_up_at_) warm_up_at_ = level;
  scene_->prepare(engine, level, pixels);
  // The immediate-mode GUI goes over the canvases, in the same draw.
  const imgui::GuiSystem& gui = engine.system<imgui::GuiSystem>();
  const render::Overlay overlay = [&gui](render::RenderAssets& assets, glm::ivec2 size,
                                         render::DrawList& out) {
    imgui::paint(gui.draw_data(), assets, size, out);
  };
  renderer_->prepare(engine, pixels, router, &overlay);
  submitted_ = false;
}

void CanvasOutput::submit() {
  // save() and present() may both run for one frame; the second call finds the lists already
  // drawn.
  if (submitted_) return;
  const bool drew_scene = scene_->submit();
  renderer_->submit(!drew_scene);
  submitted_ = true;
}

imgui::Host CanvasOutput::gui_host() {
  render::RenderAssets& assets = renderer_->assets();
  // The returned Host holds raw pointers to these, so this output must outlive its use.
  if (gui_pictures_ == nullptr) {
    gui_pictures_ = std::make_unique<imgui::AssetPictures>(assets.pictures());
    gui_metrics_ = std::make_unique<imgui::FontMetrics>(assets.glyphs());
  }
  return {gui_pictures_.get(), gui_metrics_.get(), {}, {}};
}

void CanvasOutput::present() {
  // The size is captured by value because present() returns before the job runs.
  render_->post([this, pixels = surface_->pixel_size()] {
    submit();
    if (!surface_->vsync()) renderer_->finish();
    surface_->present();
    if (warm_up_at_) {
      scene_->warm_up(*warm_up_at_, pixels);
      if (!surface_->vsync()) renderer_->finish();
      warm_up_at_.reset();
      // Without this the next draw() would record a level again and repeat the warm-up.
      warmed_up_ = true;
    }
  });
}

bool CanvasOutput::save(const std::vector<Screenshot>& shots) {
  if (shots.empty()) return true;
  const glm::ivec2 size = surface_->pixel_size();
  std::vector<std::uint8_t> pixels;
  // Capturing locals by reference works because wait() keeps them alive until the job is done.
  render_->post([&] {
    submit();
    pixels = renderer_->read_pixels(size);
  });
  render_->wait();
  for (const Screenshot& shot : shots) {
    if (!render::write_png(shot.file, size, pixels)) {
      wf::print(stderr, "wildfight: cannot write the screenshot {}\n", shot.file);
      return false;
    }
    log::info("screenshot {} at {} s", shot.file, shot.time);
  }
  return true;
}

stats::PartTimer::Reading CanvasOutput::take_render_cost() {
  return render_->take_cost();
}

}  // namespace wf::host
