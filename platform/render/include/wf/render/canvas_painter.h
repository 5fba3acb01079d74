#pragma once
// Turns the live canvases into a draw list, on the CPU. Per object, back to
// front: its outline, its image (tinted by its button's look), its slider,
// its label, and the keyboard highlight when a focus navigator is on it.
//
// A label's text is laid out only when its text, face, pixel size, box
// width, wrapping or alignment changed, or the glyphs were made anew; the
// layout is kept on the label (Label::layout()). A steady frame allocates
// nothing.

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "wf/render/draw_list.h"
#include "wf/render/render_assets.h"
#include "wf/render/text_layout.h"
#include "wf/ui/canvas_parts.h"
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
  // `between`, when given, adds its drawing after the canvases sorted below
  // ui::kAboveGuiSortOrder and before the others (the GUI's layer).
  void paint(const Engine& engine, vec2 screen, const ui::PointerRouter* router, DrawList& out,
             const std::function<void(DrawList&)>& between = {});
  // One line of white text on a dark band in the top-left corner of the
  // screen, over what `out` holds.
  void paint_note(std::string_view text, vec2 screen, DrawList& out);

 private:
  // What an object takes from the objects above it.
  struct Above {
    bool on_button = false;                         // a Button on it or above it
    const ui::FocusNavigator* navigator = nullptr;  // the nearest one on it or above it
    const ui::Button* highlighted = nullptr;        // that navigator's highlight
  };

  void paint_canvases(const Engine& engine, vec2 screen, const ui::PointerRouter* router,
                      DrawList& out, const std::function<void(DrawList&)>& between);
  void paint_tree(const Object& object, const ui::CanvasView& view, const ui::PointerRouter* router,
                  Above above, DrawList& out);
  static Above take_in(const ui::CanvasParts& parts, Above above);
  void paint_object(const Object& object, const ui::CanvasParts& parts, const Above& above,
                    const ui::CanvasView& view, const ui::PointerRouter* router, DrawList& out);
  void paint_image(const ui::Image& image, const ui::Rect& rect, float scale, const Color& tint,
                   DrawList& out);
  void paint_slider(const ui::Slider& slider, const ui::Rect& rect, float scale, DrawList& out);
  void paint_label(const ui::Label& label, bool on_button, const ui::Rect& rect, float scale,
                   DrawList& out);
  // Lays `text` out into `layout` unless it already holds it for these inputs.
  void lay_out(std::string_view text, FontStyle style, int pixel_size, float box_width, bool wrap,
               ui::TextAlignment alignment, ui::LabelLayout& layout);
  static void add_text(const ui::LabelLayout& layout, const ui::Rect& rect, Rgba8 color,
                       DrawList& out);
  // Null, with one warning per name, when there is no such picture.
  const PictureInfo* picture(const AssetName& name);
  const PictureInfo& builtin(std::string_view name) const;

  RenderAssets& assets_;
  std::set<std::string, std::less<>> reported_pictures_;
  bool reported_full_atlas_ = false;
  // Room kept between frames.
  std::vector<const ui::Canvas*> canvases_;
  std::u32string codes_;
  TextLayout placed_;
  ui::LabelLayout note_;
};

}  // namespace wf::render
