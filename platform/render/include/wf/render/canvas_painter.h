#pragma once
// Turns the live canvases into a draw list, on the CPU. Per object, back to
// front: its outline, its image (tinted by its button's look), its slider,
// its label, and the keyboard highlight when a focus navigator is on it.
//
// The painter keeps each canvas's quads from the frame before, object by
// object, with what each object's were drawn from (its look). An object
// whose look is the same is copied, not drawn again; a canvas in which no
// object changed keeps its whole list, and a frame in which no canvas
// changed leaves the output as it is when it still holds the last frame's.
// An object drawn again with as many quads as before (a fade, a slider, a
// button's look) is written over its old quads in place, there and in
// such an output, so that it costs only its own drawing.
// The look is read from the components every frame, so any change shows in
// the next frame however it was made (a script, an animation, a fade).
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
namespace wf::ui {
struct LayoutFrame;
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

  // Objects drawn anew, rather than copied, in the last paint.
  std::size_t objects_drawn() const { return objects_drawn_; }

 private:
  // What an object takes from the objects above it.
  struct Above {
    bool on_button = false;                         // a Button on it or above it
    const ui::FocusNavigator* navigator = nullptr;  // the nearest one on it or above it
    const ui::Button* highlighted = nullptr;        // that navigator's highlight
  };
  // Everything an object's quads are drawn from but its label's text and
  // its image's picture name; the fields of parts that are not live are
  // left as they were. Of four-byte words only, compared bit for bit.
  struct Look {
    enum Flag : std::uint32_t {
      kOutline = 1U << 0,
      kImage = 1U << 1,
      kMirrored = 1U << 2,
      kFromRight = 1U << 3,
      kSlider = 1U << 4,
      kInteractable = 1U << 5,
      kLabel = 1U << 6,
      kWrap = 1U << 7,
      kBold = 1U << 8,
      kHighlighted = 1U << 9,
    };
    bool has(Flag flag) const { return (flags & flag) != 0; }

    ui::Rect rect;  // screen pixels
    float scale = 0;
    std::uint32_t flags = 0;
    Color outline_color;
    vec2 outline_distance{0, 0};
    Color image_color;  // tinted by the button's look
    ui::ImageKind kind = ui::ImageKind::simple;
    float fill_amount = 0;
    float rotation = 0;
    float share = 0;
    Color slider_background;
    Color slider_fill;
    float track_height = 0;
    Color label_color;
    float font_size = 0;
    ui::TextAlignment alignment = ui::TextAlignment::left;
    Color highlight_color;
  };
  // One object of a canvas as last painted: its quads in the canvas's list.
  struct Node {
    Handle object;
    Look look;
    std::string text;     // the label's, when it has one
    std::string picture;  // the image's, when it has one
    std::uint64_t glyph_set = 0;
    std::size_t first_quad = 0;
    std::size_t quads = 0;
  };
  // A canvas as last painted, its objects back to front.
  struct CanvasCache {
    Handle canvas;
    DrawList list;
    std::size_t out_first = 0;  // its first quad in the output as last put together
    std::vector<Node> nodes;
    std::size_t node_count = 0;
  };
  // One walk over a canvas's objects.
  struct Walk {
    const ui::CanvasView& view;
    const ui::PointerRouter* router;
    CanvasCache& cache;
    std::size_t at = 0;     // objects walked
    std::size_t quads = 0;  // their quads, while none changed
    bool changed = false;   // an object's quads differ from the frame before's
  };

  void paint_canvases(const Engine& engine, vec2 screen, const ui::PointerRouter* router,
                      DrawList& out, const std::function<void(DrawList&)>& between);
  // Brings `cache` up to date with `canvas`; true when its quads changed.
  bool update(const ui::Canvas& canvas, vec2 screen, const ui::PointerRouter* router,
              CanvasCache& cache);
  // The cache of `canvas`, moved to `index`; false when it was not there.
  bool take_cache(const ui::Canvas& canvas, std::size_t index);
  void paint_tree(const Object& object, const ui::LayoutFrame* parent, const Above& outer,
                  Walk& walk);
  void visit(const Object& object, const ui::CanvasParts& parts, const Above& above,
             const ui::Rect& rect, Walk& walk);
  static Above take_in(const ui::CanvasParts& parts, Above above);
  // Writes the object's look now over `look`; true when it differs.
  static bool refresh(Look& look, const ui::CanvasParts& parts, const Above& above,
                      const ui::Rect& rect, const ui::CanvasView& view,
                      const ui::PointerRouter* router);
  void paint_object(const ui::CanvasParts& parts, const Look& look, DrawList& out);
  void paint_image(const ui::Image& image, const ui::Rect& rect, float scale, const Color& color,
                   DrawList& out);
  void paint_slider(const ui::Slider& slider, const ui::Rect& rect, float scale, DrawList& out);
  void paint_label(const ui::Label& label, bool bold, const ui::Rect& rect, float scale,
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
  std::vector<CanvasCache> caches_;  // in the order of canvases_
  DrawList fresh_;                   // a canvas's list being drawn anew
  DrawList scratch_;                 // one object's quads
  DrawList* patch_out_ = nullptr;    // the output, while it holds the last frame's
  std::size_t canvas_count_ = 0;     // canvases in the last paint
  DrawList::Stamp painted_;          // the output as the last paint left it
  bool painted_between_ = false;     // with a layer between
  std::size_t objects_drawn_ = 0;
  std::u32string codes_;
  TextLayout placed_;
  ui::LabelLayout note_;
};

}  // namespace wf::render
