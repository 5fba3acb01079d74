#pragma once
// Turns the live canvases into a draw list, on the CPU. Per object, back to
// front: its outline, its image (tinted by its button's look), its slider,
// its label, and the keyboard highlight when a focus navigator is on it.

#include <set>
#include <string>

#include "wf/render/draw_list.h"
#include "wf/render/render_assets.h"
#include "wf/ui/canvas_view.h"
#include "wf/ui/pointer_router.h"

namespace wf {
class Engine;
}

namespace wf::render {

class CanvasPainter {
 public:
  explicit CanvasPainter(RenderAssets& assets) : assets_(assets) {}

  // Everything the canvases show on a framebuffer of `screen` pixels.
  // `router` gives the buttons' looks; null draws them as if the pointer
  // were away.
  void paint(const Engine& engine, vec2 screen, const PointerRouter* router, DrawList& out);
  // One line of white text on a dark band in the top-left corner of the
  // screen, over what `out` holds.
  void paint_note(std::string_view text, vec2 screen, DrawList& out);

 private:
  void paint_canvases(const Engine& engine, vec2 screen, const PointerRouter* router,
                      DrawList& out);
  void paint_object(const Object& object, const CanvasView& view, const PointerRouter* router,
                    DrawList& out);
  void paint_image(const Image& image, const Rect& rect, float scale, const Color& tint,
                   DrawList& out);
  void paint_slider(const Slider& slider, const Rect& rect, float scale, DrawList& out);
  void paint_label(const Label& label, const Rect& rect, float scale, DrawList& out);
  void paint_text(std::string_view text, FontStyle style, int pixel_size, const Rect& rect,
                  bool wrap, TextAlignment alignment, Rgba8 color, DrawList& out);
  // Null, with one warning per name, when there is no such picture.
  const PictureInfo* picture(const AssetName& name);
  const PictureInfo& builtin(std::string_view name) const;

  RenderAssets& assets_;
  std::set<std::string, std::less<>> reported_pictures_;
  bool reported_full_atlas_ = false;
};

}  // namespace wf::render
