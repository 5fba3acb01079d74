/*
 * Turns the engine's canvases into one list of screen quads and redoes only the work that a change
 * calls for. For each canvas, its object tree is walked parent first; each active object's look is
 * compared with the one stored in the canvas's cache, and only objects that differ are painted
 * again. New quads overwrite the old ones in place when their number is the same; otherwise the
 * canvas's list is rebuilt from that object on and the output is put together again. Caches match
 * objects by their place in the walk, so the walk's order must be the same from frame to frame.
 * Text has a second cache: each label keeps its laid-out glyphs until its text, font, box or the
 * glyph set changes.
 */
#include "wf/render/canvas_painter.h"

#include <array>
#include <cassert>
#include <cmath>
#include <cstring>
#include <type_traits>
#include <utility>

#include "quads.h"
#include "wf/core/engine.h"
#include "wf/core/log.h"
#include "wf/ui/canvas_order.h"
#include "wf/ui/canvas_parts.h"
#include "wf/ui/focus_navigator.h"
#include "wf/ui/layout_frame.h"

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

// Lets layout_text() measure with the glyph cache for one face and size. It holds only a
// reference, so it must not outlive the cache.
class FaceAdvances : public Advances {
 public:
  FaceAdvances(GlyphCache& glyphs, FontStyle style, int pixel_size)
      : glyphs_(glyphs), style_(style), pixel_size_(pixel_size) {}
  // A code the cache gives no glyph for counts as zero wide, so the text after it closes up.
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

// Treats a disabled component like a missing one, so that callers need a single null check for
// both.
template <typename T>
const T* live(const T* component) {
  return component != nullptr && component->enabled() ? component : nullptr;
}

}  // namespace

// Paints a second time when the glyphs did not fit, so `between` can be called twice in one frame.
// `out` is cleared before each of those calls, and objects_drawn_ counts both passes.
void CanvasPainter::paint(const Engine& engine, vec2 screen, const ui::PointerRouter* router,
                          DrawList& out, const std::function<void(DrawList&)>& between) {
  objects_drawn_ = 0;
  paint_canvases(engine, screen, router, out, between);
  if (!assets_.glyphs().ran_out_of_room()) return;
  // Make room by dropping the glyphs of earlier frames, then draw again.
  assets_.glyphs().clear();
  paint_canvases(engine, screen, router, out, between);
  if (assets_.glyphs().ran_out_of_room() && !reported_full_atlas_) {
    log::warning("the text on screen needs more glyphs than the atlas holds; some are left out");
    reported_full_atlas_ = true;
  }
}

// Brings each canvas's cache up to date first, and only then decides whether `out` can stay as it
// is or must be joined anew from the cached lists.
void CanvasPainter::paint_canvases(const Engine& engine, vec2 screen,
                                   const ui::PointerRouter* router, DrawList& out,
                                   const std::function<void(DrawList&)>& between) {
  ui::canvases_back_to_front(engine, canvases_);
  // The layer between is drawn anew each frame, so the output is too.
  const bool out_intact = !between && !painted_between_ && out.stamp() == painted_;
  // While this is set, visit() writes a repainted object's quads straight into `out` as well as
  // into the cache. It stays null when `out` is going to be rebuilt anyway.
  patch_out_ = out_intact ? &out : nullptr;
  // When the last canvas goes away the remaining caches all match, so only the count shows that
  // its quads must leave the output.
  bool changed = canvases_.size() != canvas_count_;
  for (std::size_t i = 0; i < canvases_.size(); ++i) {
    // Both calls run for every canvas even once `changed` is true; skipping one would leave its
    // cache behind the scene.
    if (!take_cache(*canvases_[i], i)) changed = true;
    if (update(*canvases_[i], screen, router, caches_[i])) changed = true;
  }
  patch_out_ = nullptr;
  canvas_count_ = canvases_.size();
  if (!changed && out_intact) {
    painted_ = out.stamp();  // objects written over in place
    return;
  }
  out.clear();
  // The layer goes in before the first canvas at or above the GUI's order, which relies on the
  // canvases being sorted by rising sortOrder. When there is no such canvas it goes in after the
  // last one.
  bool between_done = !between;
  for (std::size_t i = 0; i < canvases_.size(); ++i) {
    if (!between_done && canvases_[i]->sortOrder >= ui::kAboveGuiSortOrder) {
      between(out);
      between_done = true;
    }
    // Counts the quads of `between` too, so that a later in-place write lands on the right quads.
    caches_[i].out_first = out.quad_count();
    out.append(caches_[i].list);
  }
  if (!between_done) between(out);
  painted_ = out.stamp();
  painted_between_ = static_cast<bool>(between);
}

// Puts the canvas's cache at `index`; true only when it was there already. A cache found further
// on is swapped in with its contents kept, so reordering canvases costs a new join but no
// repainting. With caches A, B, C and canvases B, C, the swaps give B, A, C and then B, C, A.
bool CanvasPainter::take_cache(const ui::Canvas& canvas, std::size_t index) {
  const Handle handle = canvas.handle();
  if (index < caches_.size() && caches_[index].canvas == handle) return true;
  // Earlier places are already taken by canvases of this frame, so the search starts after
  // `index`.
  for (std::size_t other = index + 1; other < caches_.size(); ++other) {
    if (caches_[other].canvas == handle) {
      std::swap(caches_[index], caches_[other]);
      return false;
    }
  }
  if (index == caches_.size()) caches_.emplace_back();
  CanvasCache& cache = caches_[index];
  cache.canvas = handle;
  // With no valid nodes, visit() takes each object for a new one and paints it, whatever the nodes
  // left by the former canvas hold.
  cache.node_count = 0;
  cache.list.clear();
  return false;
}

// Walks the canvas's tree against its cache. True means the list was rebuilt; objects overwritten
// in place do not count, as visit() has already patched the output for them where it could be.
bool CanvasPainter::update(const ui::Canvas& canvas, vec2 screen, const ui::PointerRouter* router,
                           CanvasCache& cache) {
  const ui::CanvasView view = ui::fit_canvas(canvas.referenceResolution, screen);
  // What lies above the canvas counts too: a canvas inside a button draws
  // its labels bold.
  Above above;
  // Going upward, the first navigator found is the nearest, and it is kept. This matches the walk
  // down, where an inner navigator replaces an outer one.
  for (const Object* o = canvas.object().parent(); o != nullptr; o = o->parent()) {
    const ui::CanvasParts parts = ui::canvas_parts(*o);
    above.on_button = above.on_button || parts.button != nullptr;
    if (above.navigator == nullptr && parts.navigator != nullptr) above = take_in(parts, above);
  }
  Walk walk{view, router, cache};
  fresh_.clear();
  paint_tree(canvas.object(), nullptr, above, walk);
  if (walk.at != cache.node_count && !walk.changed) {
    // Objects went away at the end: the rest is as it was.
    fresh_.append_quads(cache.list, 0, walk.quads);
    walk.changed = true;
  }
  cache.node_count = walk.at;
  // A swap rather than a copy: the old list's storage becomes the room for the next canvas's
  // rebuild.
  if (walk.changed) cache.list.swap(fresh_);
  return walk.changed;
}

// Works on a copy, so what an object adds reaches its descendants but not its siblings. on_button
// does not ask whether the button is enabled: labels on a disabled button stay bold.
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

// Visits an object before its children, so children draw over their parent. An inactive object is
// skipped with its whole subtree and takes no place in the numbering; hiding one therefore shifts
// those after it, and they are painted again.
void CanvasPainter::paint_tree(const Object& object, const ui::LayoutFrame* parent,
                               const Above& outer, Walk& walk) {
  if (!object.active_in_hierarchy()) return;
  const ui::CanvasParts parts = ui::canvas_parts(object);
  const Above above = take_in(parts, outer);
  const ui::LayoutFrame frame = ui::layout_frame(object, parts.rect, parts.canvas, parent);
  visit(object, parts, above, walk.view.to_screen(frame.rect), walk);
  for (const Transform* child : object.transform().children()) {
    paint_tree(child->object(), &frame, above, walk);
  }
}

// Has three outcomes: the object is unchanged and its cached quads stand; it is repainted with as
// many quads as before and overwritten in place; or its quads go to `fresh_`, as do those of all
// objects after it in this walk.
void CanvasPainter::visit(const Object& object, const ui::CanvasParts& parts, const Above& above,
                          const ui::Rect& rect, Walk& walk) {
  CanvasCache& cache = walk.cache;
  const std::size_t index = walk.at++;
  if (index == cache.nodes.size()) cache.nodes.emplace_back();
  Node& node = cache.nodes[index];
  // Nodes at or past node_count are leftovers of a longer walk and must not match, even if the
  // handle is the same.
  const bool same_object = index < cache.node_count && node.object == object.handle();
  const bool look_changed = refresh(node.look, parts, above, rect, walk.view, walk.router);
  const Look& look = node.look;
  // Text and picture name are strings, which the look's bitwise comparison cannot hold, so they
  // are compared here. The glyph generation counts because a label's quads point at places in the
  // atlas.
  const bool same =
      same_object && !look_changed &&
      (!look.has(Look::kLabel) ||
       (node.text == parts.label->text && node.glyph_set == assets_.glyphs().generation())) &&
      (!look.has(Look::kImage) || node.picture == parts.image->picture.name);
  if (same && !walk.changed) {
    // Still the list of the frame before, as far as it goes.
    walk.quads += node.quads;
    return;
  }
  if (!same) {
    scratch_.clear();
    paint_object(parts, look, scratch_);
    ++objects_drawn_;
    node.object = object.handle();
    if (look.has(Look::kLabel)) node.text.assign(parts.label->text);
    if (look.has(Look::kImage)) node.picture.assign(parts.image->picture.name);
    node.glyph_set = assets_.glyphs().generation();
    // Only allowed while nothing has changed the list's length, since first_quad is then still
    // right for both the cached list and the output.
    if (!walk.changed && same_object && scratch_.quad_count() == node.quads) {
      cache.list.replace_quads(node.first_quad, scratch_);
      if (patch_out_ != nullptr) {
        patch_out_->replace_quads(cache.out_first + node.first_quad, scratch_);
      }
      walk.quads += node.quads;
      return;
    }
  }
  // The first change in length copies the untouched front part. Say three objects have 4, 6 and 2
  // quads and the second grows to 8: 4 quads are copied, 8 added at 4, and the third's 2 are taken
  // from place 10 of the old list and land at 12.
  if (!walk.changed) {
    fresh_.append_quads(cache.list, 0, walk.quads);
    walk.changed = true;
  }
  const std::size_t first = fresh_.quad_count();
  if (same) {
    // Reads the old list at the old first_quad, which is why the node is updated only afterwards
    // and cache.list is left alone until update() swaps it.
    fresh_.append_quads(cache.list, node.first_quad, node.quads);
  } else {
    fresh_.append(scratch_);
  }
  node.first_quad = first;
  node.quads = fresh_.quad_count() - first;
}

namespace {

// Writes values over a look's, noting whether any differs bit for bit (a
// value that compares equal in another form, 0 and -0, only draws once
// more). Word by word, without a branch per word.
class Rewrite {
 public:
  // The old bytes must be read before the slot is overwritten. memcpy gives the words without
  // breaking the aliasing rules.
  template <typename T>
  void operator()(T& slot, const T& value) {
    constexpr std::size_t kWord = 4;
    static_assert(std::is_trivially_copyable_v<T> && sizeof(T) % kWord == 0);
    using Words = std::array<std::uint32_t, sizeof(T) / kWord>;
    Words was{}, now{};
    std::memcpy(was.data(), &slot, sizeof(T));
    std::memcpy(now.data(), &value, sizeof(T));
    for (std::size_t i = 0; i < was.size(); ++i) differ_ |= was[i] ^ now[i];
    slot = value;
  }
  bool differs() const { return differ_ != 0; }

 private:
  std::uint32_t differ_ = 0;
};

}  // namespace

// Gathers what the painting depends on into `look` and tells whether any of it changed. Whatever
// the paint functions read from a component must be put here or compared in visit(); otherwise a
// change to it would not show.
bool CanvasPainter::refresh(Look& look, const ui::CanvasParts& parts, const Above& above,
                            const ui::Rect& rect, const ui::CanvasView& view,
                            const ui::PointerRouter* router) {
  Rewrite put;
  std::uint32_t flags = 0;
  const auto flag = [&flags](Look::Flag which, bool on) {
    if (on) flags |= which;
  };
  put(look.rect, rect);
  put(look.scale, view.scale);
  if (const ui::Outline* outline = live(parts.outline)) {
    flag(Look::kOutline, true);
    put(look.outline_color, outline->effectColor);
    put(look.outline_distance, outline->effectDistance);
  }
  const ui::Button* button = live(parts.button);
  // A match also means above.navigator is set, since take_in() sets the two together.
  const bool highlighted = button != nullptr && above.highlighted == button;
  flag(Look::kHighlighted, highlighted);
  if (highlighted) put(look.highlight_color, above.navigator->highlightColor);
  if (const ui::Image* image = live(parts.image)) {
    flag(Look::kImage, true);
    const Color tint = button != nullptr
                           ? ui::look_color(*button, ui::button_look(*button, router, highlighted))
                           : Color{1, 1, 1, 1};
    put(look.image_color, multiply(image->color, tint));
    put(look.kind, image->kind);
    put(look.fill_amount, image->fillAmount);
    flag(Look::kFromRight, image->fillOrigin == ui::FillOrigin::right);
    put(look.rotation, image->rotation);
    flag(Look::kMirrored, image->mirrored);
  }
  if (const ui::Slider* slider = live(parts.slider)) {
    flag(Look::kSlider, true);
    put(look.share, slider->normalized());
    flag(Look::kInteractable, slider->interactable);
    put(look.slider_background, slider->backgroundColor);
    put(look.slider_fill, slider->fillColor);
    put(look.track_height, slider->trackHeight);
  }
  if (const ui::Label* label = live(parts.label); label != nullptr && !label->text.empty()) {
    flag(Look::kLabel, true);
    put(look.label_color, label->color);
    put(look.font_size, label->fontSize);
    put(look.alignment, label->alignment);
    flag(Look::kWrap, label->wrap);
    flag(Look::kBold, label->fontSize >= kBoldFromSize || above.on_button);
  }
  // Put last, once complete. The values of a part that is switched off stay stale in the look, and
  // the flags are what reveals it going on or off.
  put(look.flags, flags);
  return put.differs();
}

// The order is the stacking: outline at the back, then image, slider and label, with the keyboard
// highlight on top.
void CanvasPainter::paint_object(const ui::CanvasParts& parts, const Look& look, DrawList& out) {
  const ui::Rect& rect = look.rect;
  const UvRect& white = assets_.pictures().white().uv;
  if (look.has(Look::kOutline)) {
    // The distance may be negative in either direction; only its size matters for a frame that
    // goes all round.
    add_frame(out, rect, glm::abs(look.outline_distance) * look.scale, white,
              to_rgba8(look.outline_color));
  }
  if (look.has(Look::kImage)) paint_image(*parts.image, rect, look.scale, look.image_color, out);
  if (look.has(Look::kSlider)) paint_slider(*parts.slider, rect, look.scale, out);
  if (look.has(Look::kLabel)) {
    paint_label(*parts.label, look.has(Look::kBold), rect, look.scale, out);
  }
  if (look.has(Look::kHighlighted)) {
    const float gap = kHighlightGap * look.scale;
    add_frame(out, {rect.min - gap, rect.max + gap}, vec2(kHighlightWidth * look.scale), white,
              to_rgba8(look.highlight_color));
  }
}

// Without a usable picture the white one is drawn, giving a plain rectangle in the tint. Rotation
// and mirroring apply to simple images only.
void CanvasPainter::paint_image(const ui::Image& image, const ui::Rect& rect, float scale,
                                const Color& tinted, DrawList& out) {
  const Rgba8 color = to_rgba8(tinted);
  const PictureInfo* shown = image.picture.empty() ? nullptr : picture(image.picture);
  const PictureInfo& pixels = shown != nullptr ? *shown : assets_.pictures().white();
  switch (image.kind) {
    case ui::ImageKind::simple: {
      UvRect uv = pixels.uv;
      // Swaps the ends in a local copy, as the library's own uv is shared by everything that shows
      // the picture.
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
  const ui::Rect fill{track.min, {track.min.x + track.size().x * share, track.max.y}};
  add_sliced(out, fill, bar, scale, to_rgba8(slider.fillColor));
  if (slider.interactable) {
    // For a rectangle 40 high the knob is 30 across on a thin track and 72 on a full-height bar,
    // where it stands out above and below. Centred on the fill's end, it overhangs the track by
    // half its width at either extreme.
    const float side = thin ? rect.size().y * kKnobOfTouchArea : rect.size().y * kKnobSize;
    const vec2 center{fill.max.x, middle};
    out.add_quad({center - side / 2, center + side / 2}, builtin("knob").uv,
                 to_rgba8({1, 1, 1, 1}));
  }
}

void CanvasPainter::paint_label(const ui::Label& label, bool bold, const ui::Rect& rect,
                                float scale, DrawList& out) {
  const FontStyle style = bold ? FontStyle::bold : FontStyle::regular;
  // Glyphs come in whole pixel sizes: 18 at scale 1.5 gives 27. The floor of 1 keeps tiny text
  // from asking for size 0.
  const int pixel_size = std::max(1, static_cast<int>(std::lround(label.fontSize * scale)));
  ui::LabelLayout& layout = label.layout();
  lay_out(label.text, style, pixel_size, rect.size().x, label.wrap, label.alignment, layout);
  add_text(layout, rect, to_rgba8(label.color), out);
}

// Draws a dark band in the top-left corner, y running upward, with the text on it. Ten bytes of
// text give a band 15 * 0.6 * 10 + 12 = 102 wide, cut at the screen's edge.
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

// Fills `layout` unless it already holds the result for the same inputs. Glyph places are kept
// relative to the box, so a label that only moves or changes colour is not laid out again.
void CanvasPainter::lay_out(std::string_view text, FontStyle style, int pixel_size, float box_width,
                            bool wrap, ui::TextAlignment alignment, ui::LabelLayout& layout) {
  GlyphCache& glyphs = assets_.glyphs();
  const int face = static_cast<int>(style);
  // The generation is part of the key because the layout stores atlas coordinates, which belong to
  // one set of glyphs.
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
  // Two lines with line height 20, ascent 14 and descent 4 make a block of 20 + 14 + 4 = 38.
  layout.block =
      (placed_.line_count() - 1) * metrics.line_height + metrics.ascent + metrics.descent;
  layout.glyphs.clear();
  for (const PlacedGlyph& placed : placed_.glyphs) {
    const Glyph* glyph = glyphs.glyph(style, pixel_size, placed.code);
    // Blanks need no quad; their advance is already in the pen positions of the glyphs after them.
    if (glyph == nullptr || glyph->size.x == 0) continue;
    layout.glyphs.push_back({placed.x, placed.line * metrics.line_height, vec2(glyph->bearing),
                             vec2(glyph->size), glyph->uv.min, glyph->uv.max});
  }
}

// With that block of 38 centred on y = 100, the first baseline is 100 + 19 - 14 = 105 and the
// second 85, so the text spans 119 down to 81, evenly about the centre.
void CanvasPainter::add_text(const ui::LabelLayout& layout, const ui::Rect& rect, Rgba8 color,
                             DrawList& out) {
  const float first_baseline = std::round(rect.center().y + layout.block / 2 - layout.ascent);
  for (const ui::LaidOutGlyph& glyph : layout.glyphs) {
    const float baseline = first_baseline - glyph.drop;
    // The pen is rounded before the bearing is added, so that glyph bitmaps sit on whole pixels
    // and stay sharp.
    const vec2 top_left{std::round(rect.min.x + glyph.pen_x) + glyph.bearing.x,
                        baseline + glyph.bearing.y};
    out.add_quad({{top_left.x, top_left.y - glyph.size.y}, {top_left.x + glyph.size.x, top_left.y}},
                 {glyph.uv_min, glyph.uv_max}, color);
  }
}

// Only for names the library is sure to hold: the assert is gone in builds with NDEBUG, and the
// pointer is then followed unchecked.
const PictureInfo& CanvasPainter::builtin(std::string_view name) const {
  const PictureInfo* found = assets_.pictures().find(name);
  assert(found != nullptr && "the library draws every picture the painter uses");
  return *found;
}

const PictureInfo* CanvasPainter::picture(const AssetName& name) {
  const PictureInfo* found = assets_.pictures().find(name.name);
  // insert() reports true only the first time a name is added, so a missing picture is logged once
  // and not at each repaint.
  if (found == nullptr && reported_pictures_.insert(name.name).second) {
    log::warning("no picture named \"{}\"; drawing a plain rectangle", name.name);
  }
  return found;
}

}  // namespace wf::render
