/*
 * Connects the immediate-mode GUI to the engine: it owns the GUI context, supplies its pictures
 * and font metrics, and runs a caller's drawing function through the GUI's passes. Assets are made
 * when context() is first called without pictures in the host, or earlier by a background job that
 * context() then collects. run() refreshes the safe area and the scale from the display before the
 * passes start, and gui() ends the frame. The host inside the context is the shared state: lookups
 * and measurements made while drawing go through its pointers.
 */
#include "wf/imgui/gui_system.h"

#include <stdexcept>

#include "context.h"
#include "wf/core/engine.h"
#include "wf/core/log.h"
#include "wf/ui/canvas.h"
#include "wf/ui/canvas_order.h"
#include "wf/ui/canvas_view.h"
#include "wf/ui/pointer_router.h"

namespace wf::imgui {

// Members are destroyed in reverse order, so the two adapters go before the render assets they
// were made from.
struct GuiSystem::Assets {
  std::unique_ptr<render::RenderAssets> render;
  std::unique_ptr<AssetPictures> pictures;
  std::unique_ptr<FontMetrics> metrics;
};

GuiSystem::GuiSystem(Engine& engine)
    : fonts_(render::font_files(engine.data().root())), context_(make_context({})) {}

// Defaulted here because Assets has to be a complete type where its owning pointer is destroyed.
GuiSystem::~GuiSystem() = default;

Context& GuiSystem::context() {
  Host& host = host_of(*context_);
  // `assets_` is set before anything is loaded and stays set after a failure, so loading is tried
  // and its error logged once, not on every call.
  if (host.pictures == nullptr && assets_ == nullptr) {
    assets_ = std::make_unique<Assets>();
    std::string problem;
    if (assets_made_.valid()) {
      // Waits here if the background job is still running.
      render::RenderAssets::Made made = assets_made_.get();
      assets_->render = std::move(made.assets);
      problem = std::move(made.problem);
    } else {
      assets_->render = render::RenderAssets::create(fonts_, problem);
    }
    if (assets_->render == nullptr) {
      log::error("imgui: no fonts for the GUI: {}", problem);
    } else {
      assets_->pictures = std::make_unique<AssetPictures>(assets_->render->pictures());
      assets_->metrics = std::make_unique<FontMetrics>(assets_->render->glyphs());
      host.pictures = assets_->pictures.get();
      host.metrics = assets_->metrics.get();
    }
  }
  return *context_;
}

void GuiSystem::set_host(Host host) {
  // Replaces the whole host, including any clipboard functions lent earlier.
  host_of(*context_) = std::move(host);
}

void GuiSystem::make_assets_in_background() {
  // Nothing to start when the host has pictures, the assets are made or tried, or a job is already
  // pending.
  if (host_of(*context_).pictures != nullptr || assets_ != nullptr || assets_made_.valid()) return;
  assets_made_ = render::RenderAssets::make_in_background(fonts_);
}

void GuiSystem::lend_clipboard(std::function<std::string()> get,
                               std::function<void(const std::string&)> set) {
  Host& host = host_of(*context_);
  host.get_clipboard = std::move(get);
  host.set_clipboard = std::move(set);
}

bool GuiSystem::wants_text_input() const {
  // Qualified because the member of the same name hides the free function.
  return imgui::wants_text_input(*context_);
}

const DrawData& GuiSystem::draw_data() const {
  return imgui::draw_data(*context_);
}

void GuiSystem::gui() {
  end_frame(*context_);
}

WF_REGISTER_SYSTEM(GuiSystem, system_rank::gui);

void run(Engine& engine, FunctionRef<void()> draw) {
  Context& context = engine.system<GuiSystem>().context();
  // The display's safe area in the pointer's units, y down from the top.
  const wf::ui::Rect safe = ui::safe_rect(ui::kPointerReference, engine.display());
  const vec2 screen = engine.input().screen_size();
  // Flips the y axis: with a screen 720 high and a safe area from 20 to 680, y becomes 40 and the
  // height 660.
  context.safe = Rect{safe.min.x, screen.y - safe.max.y, safe.size().x, safe.size().y};
  const Display& display = engine.display();
  // Pixels per dp over pixels per unit: 3 pixels per dp at a canvas scale of 2 make 1.5 units.
  context.units_per_dp =
      display.pixels_per_dp() / ui::fit_canvas(ui::kPointerReference, display.size).scale;
  // Canvases sorted above the GUI (adverts, messages) are drawn over its
  // windows, so where one of their elements stops the pointer, they have it.
  const auto taken_above = [&engine](vec2 point) {
    const Object* target = ui::pointer_target(engine, point, engine.input().screen_size());
    const ui::Canvas* canvas = target != nullptr ? ui::root_canvas_of(*target) : nullptr;
    return canvas != nullptr && canvas->sortOrder >= ui::kAboveGuiSortOrder;
  };
  run_passes(context, engine.input(), engine.time().since_start(), draw, taken_above);
}

const Picture* AssetPictures::find(std::string_view path) const {
  // Pictures found are remembered and handed out by address, so `seen_` must keep its elements in
  // place as it grows. Misses are not remembered and ask the library again.
  if (const auto known = seen_.find(path); known != seen_.end()) return &known->second;
  const render::PictureInfo* info = library_.find(path);
  if (info == nullptr) return nullptr;
  Picture picture{std::string(path),
                  info->size,
                  {info->border.left, info->border.right, info->border.top, info->border.bottom}};
  return &seen_.emplace(std::string(path), std::move(picture)).first->second;
}

float FontMetrics::advance(char32_t code, int size, bool bold) {
  const render::Glyph* glyph =
      glyphs_.glyph(bold ? render::FontStyle::bold : render::FontStyle::regular, size, code);
  // A missing glyph takes no width.
  return glyph != nullptr ? glyph->advance : 0;
}

float FontMetrics::line_height(int size, bool bold) {
  return glyphs_.line_metrics(bold ? render::FontStyle::bold : render::FontStyle::regular, size)
      .line_height;
}

}  // namespace wf::imgui
