#pragma once
// The engine's GUI: one context per engine, run by the components that
// draw immediate-mode GUI from their GUI step:
//
//   void Screen::on_gui() { wf::imgui::run(engine(), [this] { draw(); }); }
//
// The system ends the frame in the engine's GUI slot (after the
// components), so the draw list is complete when the host draws. Pictures
// and text sizes come from the game's pictures and the fonts in its data
// folder (made on first use, without a graphics context) unless a host is
// given.

#include <functional>
#include <future>
#include <memory>

#include "wf/core/system.h"
#include "wf/imgui/gui.h"
#include "wf/render/render_assets.h"

namespace wf {
class Engine;
}

namespace wf::imgui {

class GuiSystem : public System {
 public:
  explicit GuiSystem(Engine& engine);
  ~GuiSystem() override;
  Context& context();
  // Replaces the pictures, metrics and clipboard the GUI uses.
  void set_host(Host host);
  // Starts painting the GUI's own pictures and glyphs on a worker, so that
  // its first frame only waits for what is left of them; nothing when a
  // host gave its own.
  void make_assets_in_background();
  // The window host's clipboard; cheap, and makes no assets.
  void lend_clipboard(std::function<std::string()> get,
                      std::function<void(const std::string&)> set);
  bool wants_text_input() const;
  const DrawData& draw_data() const;
  void gui() override;

 private:
  struct Assets;
  render::FontFiles fonts_;
  std::unique_ptr<Assets> assets_;
  std::future<render::RenderAssets::Made> assets_made_;
  ContextPtr context_;
};

// The GUI passes of this frame over `draw`, with the engine's input and time.
void run(Engine& engine, FunctionRef<void()> draw);

// Pictures and text metrics backed by the renderer's CPU assets.
class AssetPictures : public Pictures {
 public:
  explicit AssetPictures(const render::PictureLibrary& library) : library_(library) {}
  const Picture* find(std::string_view path) const override;

 private:
  const render::PictureLibrary& library_;
  mutable std::map<std::string, Picture, std::less<>> seen_;
};

class FontMetrics : public TextMetrics {
 public:
  explicit FontMetrics(render::GlyphCache& glyphs) : glyphs_(glyphs) {}
  float advance(char32_t code, int size, bool bold) override;
  float line_height(int size, bool bold) override;

 private:
  render::GlyphCache& glyphs_;
};

}  // namespace wf::imgui
