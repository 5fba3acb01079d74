#include "wf/render/canvas_painter.h"

#include <cassert>
#include <cmath>

#include "quads.h"
#include "wf/core/engine.h"
#include "wf/core/log.h"
#include "wf/render/text_layout.h"
#include "wf/ui/canvas_order.h"
#include "wf/ui/focus_navigator.h"

namespace wf::render {

namespace {

// Labels this large, and labels on buttons, use the bold face.
constexpr float kBoldFromSize = 36;
// The keyboard highlight: its gap from the button and its width, canvas units.
constexpr float kHighlightGap = 3;
constexpr float kHighlightWidth = 3;
// A slider's handle, as a share of the bar's height.
constexpr float kKnobSize = 1.8f;

class FaceAdvances : public Advances {
 public:
  FaceAdvances(GlyphCache& glyphs, FontStyle style, int pixel_size)
      : glyphs_(glyphs), style_(style), pixel_size_(pixel_size) {}
  float advance(char32_t code) override {
    const Glyph* glyph = glyphs_.glyph(style_, pixel_size_, code);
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

template <typename T>
const T* live(const Object& object) {
  const T* component = object.get_component<T>();
  return component != nullptr && component->enabled() ? component : nullptr;
}

}  // namespace

void CanvasPainter::paint(const Engine& engine, vec2 screen, const PointerRouter* router,
                          DrawList& out) {
  out.clear();
  paint_canvases(engine, screen, router, out);
  if (!assets_.glyphs().ran_out_of_room()) return;
  // Make room by dropping the glyphs of earlier frames, then draw again.
  assets_.glyphs().clear();
  out.clear();
  paint_canvases(engine, screen, router, out);
  if (assets_.glyphs().ran_out_of_room() && !reported_full_atlas_) {
    log::warning("the text on screen needs more glyphs than the atlas holds; some are left out");
    reported_full_atlas_ = true;
  }
}

void CanvasPainter::paint_canvases(const Engine& engine, vec2 screen, const PointerRouter* router,
                                   DrawList& out) {
  for (const Canvas* canvas : canvases_back_to_front(engine)) {
    const CanvasView view = fit_canvas(canvas->referenceResolution, screen);
    for (const Object* object : objects_back_to_front(*canvas)) {
      paint_object(*object, view, router, out);
    }
  }
}

void CanvasPainter::paint_object(const Object& object, const CanvasView& view,
                                 const PointerRouter* router, DrawList& out) {
  const Rect rect = view.to_screen(canvas_rect(object));
  const UvRect& white = assets_.pictures().white().uv;
  if (const Outline* outline = live<Outline>(object)) {
    add_frame(out, rect, glm::abs(outline->effectDistance) * view.scale, white,
              to_rgba8(outline->effectColor));
  }
  const Button* button = live<Button>(object);
  if (const Image* image = live<Image>(object)) {
    const Color tint =
        button != nullptr ? look_color(*button, button_look(*button, router)) : Color{1, 1, 1, 1};
    paint_image(*image, rect, view.scale, tint, out);
  }
  if (const Slider* slider = live<Slider>(object)) paint_slider(*slider, rect, view.scale, out);
  if (const Label* label = live<Label>(object)) paint_label(*label, rect, view.scale, out);
  if (button != nullptr) {
    const FocusNavigator* navigator = object.get_component_in_parent<FocusNavigator>();
    if (navigator != nullptr && navigator->active_and_enabled() && navigator->focused() == button) {
      const float gap = kHighlightGap * view.scale;
      add_frame(out, {rect.min - gap, rect.max + gap}, vec2(kHighlightWidth * view.scale), white,
                to_rgba8(navigator->highlightColor));
    }
  }
}

void CanvasPainter::paint_image(const Image& image, const Rect& rect, float scale,
                                const Color& tint, DrawList& out) {
  const Rgba8 color = to_rgba8(multiply(image.color, tint));
  const PictureInfo* shown = image.picture.empty() ? nullptr : picture(image.picture);
  const PictureInfo& pixels = shown != nullptr ? *shown : assets_.pictures().white();
  switch (image.kind) {
    case ImageKind::simple:
      out.add_quad(rect, pixels.uv, color);
      break;
    case ImageKind::sliced:
      add_sliced(out, rect, pixels, scale, color);
      break;
    case ImageKind::filled:
      add_filled(out, rect, pixels.uv, image.fillAmount, image.fillOrigin == FillOrigin::right,
                 color);
      break;
  }
}

void CanvasPainter::paint_slider(const Slider& slider, const Rect& rect, float scale,
                                 DrawList& out) {
  const PictureInfo& bar = builtin("bar");
  const float share = slider.normalized();
  add_sliced(out, rect, bar, scale, to_rgba8(slider.backgroundColor));
  const Rect fill{rect.min, {rect.min.x + rect.size().x * share, rect.max.y}};
  add_sliced(out, fill, bar, scale, to_rgba8(slider.fillColor));
  if (slider.interactable) {
    const float side = rect.size().y * kKnobSize;
    const vec2 center{fill.max.x, rect.center().y};
    out.add_quad({center - side / 2, center + side / 2}, builtin("knob").uv,
                 to_rgba8({1, 1, 1, 1}));
  }
}

void CanvasPainter::paint_label(const Label& label, const Rect& rect, float scale, DrawList& out) {
  if (label.text.empty()) return;
  const bool on_button = label.object().get_component_in_parent<Button>() != nullptr;
  const FontStyle style =
      label.fontSize >= kBoldFromSize || on_button ? FontStyle::bold : FontStyle::regular;
  const int pixel_size = std::max(1, static_cast<int>(std::lround(label.fontSize * scale)));
  paint_text(label.text, style, pixel_size, rect, label.wrap, label.alignment,
             to_rgba8(label.color), out);
}

void CanvasPainter::paint_note(std::string_view text, vec2 screen, DrawList& out) {
  constexpr int kTextSize = 15;
  constexpr float kHeight = 22;
  constexpr float kMargin = 6;
  // Wide enough for the text at an average glyph width.
  const float width =
      std::min(screen.x, kTextSize * 0.6f * static_cast<float>(text.size()) + 2 * kMargin);
  const Rect band{{0, screen.y - kHeight}, {width, screen.y}};
  out.add_quad(band, assets_.pictures().white().uv, to_rgba8({0, 0, 0, 0.7f}));
  paint_text(text, FontStyle::regular, kTextSize, {{kMargin, band.min.y}, band.max}, false,
             TextAlignment::left, to_rgba8({1, 1, 1, 1}), out);
}

void CanvasPainter::paint_text(std::string_view text, FontStyle style, int pixel_size,
                               const Rect& rect, bool wrap, TextAlignment alignment, Rgba8 color,
                               DrawList& out) {
  GlyphCache& glyphs = assets_.glyphs();
  FaceAdvances advances(glyphs, style, pixel_size);
  const TextLayout layout =
      layout_text(decode_utf8(text), advances, rect.size().x, wrap, alignment);

  // The lines sit centred in the rectangle, from the first line's ascent to
  // the last one's descent.
  const LineMetrics metrics = glyphs.line_metrics(style, pixel_size);
  const float block =
      (layout.line_count() - 1) * metrics.line_height + metrics.ascent + metrics.descent;
  const float first_baseline = std::round(rect.center().y + block / 2 - metrics.ascent);
  for (const PlacedGlyph& placed : layout.glyphs) {
    const Glyph* glyph = glyphs.glyph(style, pixel_size, placed.code);
    if (glyph == nullptr || glyph->size.x == 0) continue;
    const float baseline = first_baseline - placed.line * metrics.line_height;
    const vec2 top_left{std::round(rect.min.x + placed.x) + glyph->bearing.x,
                        baseline + glyph->bearing.y};
    out.add_quad(
        {{top_left.x, top_left.y - glyph->size.y}, {top_left.x + glyph->size.x, top_left.y}},
        glyph->uv, color);
  }
}

const PictureInfo& CanvasPainter::builtin(std::string_view name) const {
  const PictureInfo* found = assets_.pictures().find(name);
  assert(found != nullptr && "the library draws every picture the painter uses");
  return *found;
}

const PictureInfo* CanvasPainter::picture(const AssetName& name) {
  const PictureInfo* found = assets_.pictures().find(name.name);
  if (found == nullptr && reported_pictures_.insert(name.name).second) {
    log::warning("no picture named \"{}\"; drawing a plain rectangle", name.name);
  }
  return found;
}

}  // namespace wf::render
