/*
 * Turns the engine's canvases into a list of coloured, textured quads for one frame. Canvases are
 * taken back to front and each object tree parent first, so later quads cover earlier ones. State
 * from the ancestors, such as the nearest focus navigator and whether a button lies above, travels
 * down the recursion by value. Text is laid out once into the label's own cache and then only
 * placed at its rectangle on later frames. If the glyph atlas fills up, the whole frame is painted
 * a second time.
 */
#include "wf/render/canvas_painter.h"

#include <cassert>
#include <cmath>
#include <utility>

#include "quads.h"
#include "wf/core/engine.h"
#include "wf/core/log.h"
#include "wf/ui/canvas_order.h"
#include "wf/ui/canvas_parts.h"
#include "wf/ui/focus_navigator.h"

namespace wf::render {

namespace {

// Labels this large, and labels on buttons, use the bold face.
constexpr float kBoldFromSize = 36;
// The keyboard highlight: its gap from the button and its width, canvas units.
constexpr float kHighlightGap = 3;
constexpr float kHighlightWidth = 3;
// A slider's handle, as a share of the bar's height; of a thin bar's
// rectangle's height.
constexpr float kKnobSize = 1.8f;
constexpr float kKnobOfTouchArea = 0.75f;

// Lets layout_text measure with one style and pixel size of the glyph cache. It holds a reference
// to the cache, so it must not outlive it; lay_out keeps it on the stack.
class FaceAdvances : public Advances {
 public:
  FaceAdvances(GlyphCache& glyphs, FontStyle style, int pixel_size)
      : glyphs_(glyphs), style_(style), pixel_size_(pixel_size) {}
  float advance(char32_t code) override {
    const Glyph* glyph = glyphs_.glyph(style_, pixel_size_, code);
    // A character without a glyph takes no width, matching lay_out, which places no quad for it.
    return glyph != nullptr ? glyph->advance : 0;
  }
  float kerning(char32_t left, char32_t right) override {
    return glyphs_.kerning(style_, pixel_size_, left, right);
  }

 private:
  GlyphCache& glyphs_;
  FontStyle style_;
  int pixel_size_;
};

// Treats a missing component and a disabled one alike, so callers need a single null test.
template <typename T>
const T* live(const T* component) {
  return component != nullptr && component->enabled() ? component : nullptr;
}

}  // namespace

// The retry calls `between` again after the list is cleared, so that callback must cope with
// running twice in one frame and should only add to the list it is given.
void CanvasPainter::paint(const Engine& engine, vec2 screen, const ui::PointerRouter* router,
                          DrawList& out, const std::function<void(DrawList&)>& between) {
  out.clear();
  paint_canvases(engine, screen, router, out, between);
  if (!assets_.glyphs().ran_out_of_room()) return;
  // Make room by dropping the glyphs of earlier frames, then draw again.
  assets_.glyphs().clear();
  out.clear();
  paint_canvases(engine, screen, router, out, between);
  // The cache was emptied just before this pass, so running out again means that one frame alone
  // needs too much. The flag keeps the warning from repeating every frame.
  if (assets_.glyphs().ran_out_of_room() && !reported_full_atlas_) {
    log::warning("the text on screen needs more glyphs than the atlas holds; some are left out");
    reported_full_atlas_ = true;
  }
}

void CanvasPainter::paint_canvases(const Engine& engine, vec2 screen,
                                   const ui::PointerRouter* router, DrawList& out,
                                   const std::function<void(DrawList&)>& between) {
  ui::canvases_back_to_front(engine, canvases_);
  // An empty function counts as already done, so it is never called.
  bool between_done = !between;
  for (const ui::Canvas* canvas : canvases_) {
    if (!between_done && canvas->sortOrder >= ui::kAboveGuiSortOrder) {
      between(out);
      between_done = true;
    }
    const ui::CanvasView view = ui::fit_canvas(canvas->referenceResolution, screen);
    // What lies above the canvas counts too: a canvas inside a button draws
    // its labels bold.
    Above above;
    // Walks from the nearest ancestor outwards. The first navigator found wins, while the button
    // flag goes on collecting up to the root.
    for (const Object* o = canvas->object().parent(); o != nullptr; o = o->parent()) {
      const ui::CanvasParts parts = ui::canvas_parts(*o);
      above.on_button = above.on_button || parts.button != nullptr;
      if (above.navigator == nullptr && parts.navigator != nullptr) above = take_in(parts, above);
    }
    paint_tree(canvas->object(), view, router, above, out);
  }
  // No canvas reached the above-GUI order, so the callback's quads go on top of everything.
  if (!between_done) between(out);
}

// Works on a copy, so what one object adds reaches its descendants but not its siblings. A nearer
// navigator replaces the outer one even when inactive, and then nothing below it is highlighted.
CanvasPainter::Above CanvasPainter::take_in(const ui::CanvasParts& parts, Above above) {
  above.on_button = above.on_button || parts.button != nullptr;
  if (parts.navigator != nullptr) {
    above.navigator = parts.navigator;
    // Once per navigator and frame: finding the highlight asks the pointer
    // about every button under it.
    above.highlighted =
        parts.navigator->active_and_enabled() ? parts.navigator->focused() : nullptr;
  }
  return above;
}

void CanvasPainter::paint_tree(const Object& object, const ui::CanvasView& view,
                               const ui::PointerRouter* router, Above above, DrawList& out) {
  // An inactive object hides its whole subtree, since the recursion stops here.
  if (!object.active_in_hierarchy()) return;
  const ui::CanvasParts parts = ui::canvas_parts(object);
  above = take_in(parts, above);
  paint_object(object, parts, above, view, router, out);
  for (const Transform* child : object.transform().children()) {
    paint_tree(child->object(), view, router, above, out);
  }
}

void CanvasPainter::paint_object(const Object& object, const ui::CanvasParts& parts,
                                 const Above& above, const ui::CanvasView& view,
                                 const ui::PointerRouter* router, DrawList& out) {
  // The calls below fix the stacking within one object: outline at the back, then image, slider,
  // label and the highlight frame in front.
  const ui::Rect rect = view.to_screen(ui::canvas_rect(object));
  const UvRect& white = assets_.pictures().white().uv;
  if (const ui::Outline* outline = live(parts.outline)) {
    add_frame(out, rect, glm::abs(outline->effectDistance) * view.scale, white,
              to_rgba8(outline->effectColor));
  }
  const ui::Button* button = live(parts.button);
  // The null test matters: without it, an object with no button would match the null that stands
  // for no highlight. A match also implies above.navigator is set, which the frame colour relies
  // on.
  const bool highlighted = button != nullptr && above.highlighted == button;
  if (const ui::Image* image = live(parts.image)) {
    const Color tint = button != nullptr
                           ? ui::look_color(*button, ui::button_look(*button, router, highlighted))
                           : Color{1, 1, 1, 1};
    paint_image(*image, rect, view.scale, tint, out);
  }
  if (const ui::Slider* slider = live(parts.slider)) paint_slider(*slider, rect, view.scale, out);
  if (const ui::Label* label = live(parts.label)) {
    paint_label(*label, above.on_button, rect, view.scale, out);
  }
  if (highlighted) {
    const float gap = kHighlightGap * view.scale;
    add_frame(out, {rect.min - gap, rect.max + gap}, vec2(kHighlightWidth * view.scale), white,
              to_rgba8(above.navigator->highlightColor));
  }
}

void CanvasPainter::paint_image(const ui::Image& image, const ui::Rect& rect, float scale,
                                const Color& tint, DrawList& out) {
  const Rgba8 color = to_rgba8(multiply(image.color, tint));
  // With no picture name, or one the library lacks, the white picture is used, so the rectangle
  // shows as plain colour.
  const PictureInfo* shown = image.picture.empty() ? nullptr : picture(image.picture);
  const PictureInfo& pixels = shown != nullptr ? *shown : assets_.pictures().white();
  switch (image.kind) {
    case ui::ImageKind::simple: {
      UvRect uv = pixels.uv;
      // Swapping the horizontal ends of the texture rectangle flips the picture without moving its
      // corners.
      if (image.mirrored) std::swap(uv.min.x, uv.max.x);
      out.add_turned_quad(rect, glm::radians(image.rotation), uv, color);
      break;
    }
    case ui::ImageKind::sliced:
      add_sliced(out, rect, pixels, scale, color);
      break;
    case ui::ImageKind::filled:
      add_filled(out, rect, pixels.uv, image.fillAmount, image.fillOrigin == ui::FillOrigin::right,
                 color);
      break;
  }
}

void CanvasPainter::paint_slider(const ui::Slider& slider, const ui::Rect& rect, float scale,
                                 DrawList& out) {
  const PictureInfo& bar = builtin("bar");
  const float share = slider.normalized();
  const bool thin = slider.trackHeight > 0 && slider.trackHeight < rect.size().y;
  const float middle = rect.center().y;
  const ui::Rect track = thin ? ui::Rect{{rect.min.x, middle - slider.trackHeight / 2},
                                         {rect.max.x, middle + slider.trackHeight / 2}}
                              : rect;
  add_sliced(out, track, bar, scale, to_rgba8(slider.backgroundColor));
  // The fill grows from the left edge: a share of 0.25 on a track 200 wide ends 50 from the left.
  // The handle is centred on that same end.
  const ui::Rect fill{track.min, {track.min.x + track.size().x * share, track.max.y}};
  add_sliced(out, fill, bar, scale, to_rgba8(slider.fillColor));
  if (slider.interactable) {
    // A thin bar's handle is sized from the full rectangle: 40 high gives 40 * 0.75 = 30.
    // Otherwise the bar fills the rectangle and the handle overhangs it: 20 high gives 20 * 1.8 =
    // 36.
    const float side = thin ? rect.size().y * kKnobOfTouchArea : rect.size().y * kKnobSize;
    const vec2 center{fill.max.x, middle};
    out.add_quad({center - side / 2, center + side / 2}, builtin("knob").uv,
                 to_rgba8({1, 1, 1, 1}));
  }
}

void CanvasPainter::paint_label(const ui::Label& label, bool on_button, const ui::Rect& rect,
                                float scale, DrawList& out) {
  if (label.text.empty()) return;
  const FontStyle style =
      label.fontSize >= kBoldFromSize || on_button ? FontStyle::bold : FontStyle::regular;
  // Glyphs are made at whole pixel sizes, so size 14 at scale 1.5 becomes 21. The floor of 1 keeps
  // tiny scales from asking for size 0.
  const int pixel_size = std::max(1, static_cast<int>(std::lround(label.fontSize * scale)));
  ui::LabelLayout& layout = label.layout();
  lay_out(label.text, style, pixel_size, rect.size().x, label.wrap, label.alignment, layout);
  add_text(layout, rect, to_rgba8(label.color), out);
}

void CanvasPainter::paint_note(std::string_view text, vec2 screen, DrawList& out) {
  constexpr int kTextSize = 15;
  constexpr float kHeight = 22;
  constexpr float kMargin = 6;
  // Wide enough for the text at an average glyph width.
  const float width =
      std::min(screen.x, kTextSize * 0.6f * static_cast<float>(text.size()) + 2 * kMargin);
  const ui::Rect band{{0, screen.y - kHeight}, {width, screen.y}};
  out.add_quad(band, assets_.pictures().white().uv, to_rgba8({0, 0, 0, 0.7f}));
  const ui::Rect box{{kMargin, band.min.y}, band.max};
  lay_out(text, FontStyle::regular, kTextSize, box.size().x, false, ui::TextAlignment::left, note_);
  add_text(note_, box, to_rgba8({1, 1, 1, 1}), out);
}

void CanvasPainter::lay_out(std::string_view text, FontStyle style, int pixel_size, float box_width,
                            bool wrap, ui::TextAlignment alignment, ui::LabelLayout& layout) {
  GlyphCache& glyphs = assets_.glyphs();
  const int face = static_cast<int>(style);
  // Every input that shapes the result is compared, and the glyph generation too, because the
  // stored texture rectangles belong to that set of glyphs. A new input to the layout must be
  // added to this test and to the assignments below.
  if (layout.glyph_set == glyphs.generation() && layout.text == text && layout.face == face &&
      layout.pixel_size == pixel_size && layout.box_width == box_width && layout.wrap == wrap &&
      layout.alignment == alignment) {
    return;
  }
  layout.text = text;
  layout.face = face;
  layout.pixel_size = pixel_size;
  layout.box_width = box_width;
  layout.wrap = wrap;
  layout.alignment = alignment;
  layout.glyph_set = glyphs.generation();
  ++layout.times_laid_out;

  FaceAdvances advances(glyphs, style, pixel_size);
  decode_utf8(text, codes_);
  layout_text(codes_, advances, box_width, wrap, alignment, placed_);
  // The lines sit centred in the rectangle, from the first line's ascent to
  // the last one's descent.
  const LineMetrics metrics = glyphs.line_metrics(style, pixel_size);
  layout.ascent = metrics.ascent;
  // Three lines with line height 20, ascent 15 and descent 5 give 2 * 20 + 15 + 5 = 60.
  layout.block =
      (placed_.line_count() - 1) * metrics.line_height + metrics.ascent + metrics.descent;
  layout.glyphs.clear();
  for (const PlacedGlyph& placed : placed_.glyphs) {
    const Glyph* glyph = glyphs.glyph(style, pixel_size, placed.code);
    // Blanks and missing glyphs need no quad; their advance is already in the pen positions of the
    // glyphs after them.
    if (glyph == nullptr || glyph->size.x == 0) continue;
    layout.glyphs.push_back({placed.x, placed.line * metrics.line_height, vec2(glyph->bearing),
                             vec2(glyph->size), glyph->uv.min, glyph->uv.max});
  }
}

void CanvasPainter::add_text(const ui::LabelLayout& layout, const ui::Rect& rect, Rgba8 color,
                             DrawList& out) {
  // Screen y runs up, so the first baseline is the block's top less the ascent: centre 100, block
  // 60 and ascent 15 give 115. Rounding here and for the pen keeps glyphs on whole pixels.
  const float first_baseline = std::round(rect.center().y + layout.block / 2 - layout.ascent);
  for (const ui::LaidOutGlyph& glyph : layout.glyphs) {
    const float baseline = first_baseline - glyph.drop;
    const vec2 top_left{std::round(rect.min.x + glyph.pen_x) + glyph.bearing.x,
                        baseline + glyph.bearing.y};
    out.add_quad({{top_left.x, top_left.y - glyph.size.y}, {top_left.x + glyph.size.x, top_left.y}},
                 {glyph.uv_min, glyph.uv_max}, color);
  }
}

const PictureInfo& CanvasPainter::builtin(std::string_view name) const {
  // For pictures the painter itself depends on; a missing one is a programming error, unlike in
  // picture(), which returns null for a name it cannot find.
  const PictureInfo* found = assets_.pictures().find(name);
  assert(found != nullptr && "the library draws every picture the painter uses");
  return *found;
}

const PictureInfo* CanvasPainter::picture(const AssetName& name) {
  const PictureInfo* found = assets_.pictures().find(name.name);
  // insert reports true only for a name not seen before, so each missing picture is logged once
  // per painter.
  if (found == nullptr && reported_pictures_.insert(name.name).second) {
    log::warning("no picture named \"{}\"; drawing a plain rectangle", name.name);
  }
  return found;
}

}  // namespace wf::render
