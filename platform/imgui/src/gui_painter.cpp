/*
 * Turns the recorded GUI commands into textured, coloured quads in a draw list. paint() takes the
 * commands in order and passes each to the picture or the text painter, and both send their
 * rectangles through Target::quad. That is where the command's clip is applied and where GUI
 * units, counted down from the top, become framebuffer pixels counted up from the bottom. Text is
 * broken into lines again here, at the pixel size it is drawn in.
 */
#include "wf/imgui/gui_painter.h"

#include <cmath>
#include <vector>

#include "text.h"
#include "wf/imgui/gui_system.h"

namespace wf::imgui {

namespace {

// `scale` is pixels per GUI unit, separately for each axis: a 1280 by 720 screen on 1920 by 1080
// pixels gives 1.5 for both. `height` is needed to flip y.
struct Target {
  render::DrawList& out;
  vec2 scale;
  float height;  // framebuffer pixels

  // `gui` shows `uv`; only its part inside `clip` is kept.
  void quad(const Rect& gui, const render::UvRect& uv, const Rect& clip,
            render::Rgba8 color) const {
    // Empty rectangles must leave here, as the fractions below divide by the size.
    if (gui.width <= 0 || gui.height <= 0) return;
    const Rect cut = gui.intersect(clip);
    if (cut.width <= 0 || cut.height <= 0) return;
    // The texture is cut along with the rectangle, not squeezed into what remains: with 25 of 100
    // units clipped off the left, fx0 is 0.25 and the texture starts a quarter of the way in.
    const float fx0 = (cut.x - gui.x) / gui.width, fx1 = (cut.x_max() - gui.x) / gui.width;
    const float fy0 = (cut.y - gui.y) / gui.height, fy1 = (cut.y_max() - gui.y) / gui.height;
    const render::UvRect part{
        {wf::lerp(uv.min.x, uv.max.x, fx0), wf::lerp(uv.min.y, uv.max.y, fy0)},
        {wf::lerp(uv.min.x, uv.max.x, fx1), wf::lerp(uv.min.y, uv.max.y, fy1)}};
    // The lower edge, y_max, becomes the smaller pixel y: at scale 1 and height 720, y from 10 to
    // 30 turns into 690 to 710.
    const wf::ui::Rect pixels{{cut.x * scale.x, height - cut.y_max() * scale.y},
                              {cut.x_max() * scale.x, height - cut.y * scale.y}};
    out.add_quad(pixels, part, color);
  }
};

// Maps fractions of a picture into its own range of texture coordinates: with u from 0.2 to 0.4,
// the fraction 0.5 gives 0.3.
render::UvRect sub(const render::UvRect& uv, float x0, float y0, float x1, float y1) {
  return {{wf::lerp(uv.min.x, uv.max.x, x0), wf::lerp(uv.min.y, uv.max.y, y0)},
          {wf::lerp(uv.min.x, uv.max.x, x1), wf::lerp(uv.min.y, uv.max.y, y1)}};
}

void paint_picture(const DrawCommand& c, const render::PictureInfo& info, const Target& target) {
  const render::Rgba8 color = render::to_rgba8(c.color);
  if (!c.nine_slice) {
    target.quad(c.rect, sub(info.uv, c.part.x, c.part.y, c.part.x_max(), c.part.y_max()), c.clip,
                color);
    return;
  }
  // Borders keep their size, shrunk evenly when the rectangle is smaller than them.
  const vec2 size(info.size);
  Edges b = c.border;
  // Borders of 30 and 30 in a width of 40 shrink by 2/3 to 20 each; the middle column is then
  // empty and quad() drops it.
  const float fit_x = b.horizontal() > c.rect.width ? c.rect.width / b.horizontal() : 1;
  const float fit_y = b.vertical() > c.rect.height ? c.rect.height / b.vertical() : 1;
  const float xs[4] = {c.rect.x, c.rect.x + b.left * fit_x, c.rect.x_max() - b.right * fit_x,
                       c.rect.x_max()};
  const float ys[4] = {c.rect.y, c.rect.y + b.top * fit_y, c.rect.y_max() - b.bottom * fit_y,
                       c.rect.y_max()};
  // These use the unshrunk borders, so a squeezed corner still shows its whole piece of the
  // picture. A border of 16 on a 64-pixel picture cuts at 0.25.
  const float us[4] = {0, b.left / size.x, 1 - b.right / size.x, 1};
  const float vs[4] = {0, b.top / size.y, 1 - b.bottom / size.y, 1};
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      target.quad({xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row]},
                  sub(info.uv, us[column], vs[row], us[column + 1], vs[row + 1]), c.clip, color);
    }
  }
}

// Lets break_lines measure with the same glyph cache the text is drawn from. Sizes are handed on
// in pixels, so line widths come back in pixels too.
class PixelMetrics : public TextMetrics {
 public:
  explicit PixelMetrics(render::GlyphCache& glyphs) : fonts_(glyphs) {}
  float advance(char32_t code, int size, bool bold) override {
    return fonts_.advance(code, size, bold);
  }
  float line_height(int size, bool bold) override { return fonts_.line_height(size, bold); }

 private:
  FontMetrics fonts_;
};

void paint_text(const DrawCommand& c, std::string_view text, render::RenderAssets& assets,
                const Target& target) {
  render::GlyphCache& glyphs = assets.glyphs();
  const render::FontStyle face = c.bold ? render::FontStyle::bold : render::FontStyle::regular;
  // The vertical scale decides: size 20 at 1.5 becomes 30 pixels. At least 1, however small the
  // framebuffer.
  const int pixel_size =
      std::max(1, static_cast<int>(std::lround(static_cast<float>(c.font_size) * target.scale.y)));
  PixelMetrics metrics(glyphs);
  // Kept between calls to reuse its storage, one per thread.
  static thread_local std::vector<TextLine> lines;
  break_lines(text, metrics, pixel_size, c.bold, c.rich, c.wrap ? c.rect.width * target.scale.x : 0,
              lines);
  const render::LineMetrics line = glyphs.line_metrics(face, pixel_size);
  const int column = static_cast<int>(c.alignment) % 3;
  // Set once, outside the line loop, so a colour opened on one line still holds on the next.
  Color color = c.color;
  const Color base = c.color;
  for (std::size_t l = 0; l < lines.size(); ++l) {
    const TextLine& tl = lines[l];
    const float box = c.rect.width * target.scale.x;
    // Only the column is used, since the rectangle was already placed vertically when recorded. A
    // 120-pixel line centred in a 300-pixel box starts 90 in.
    float pen = c.rect.x * target.scale.x + (column == 0   ? 0
                                             : column == 1 ? (box - tl.width) / 2
                                                           : box - tl.width);
    pen = std::round(pen);
    // Pen start and baseline are rounded to whole pixels, the baseline afresh for each line, so
    // rounding errors don't add up.
    const float baseline = std::round(c.rect.y * target.scale.y + line.ascent +
                                      static_cast<float>(l) * line.line_height);
    std::size_t i = tl.begin;
    while (i < tl.end) {
      if (c.rich) {
        bool closing = false;
        Color tag;
        if (const std::size_t length = color_tag_at(text, i, &tag, &closing)) {
          // A tag replaces the colour but keeps the command's alpha as a factor, so text faded by
          // the tint stays faded. Tags move only `i`, not the pen.
          color = closing ? base : Color{tag.r, tag.g, tag.b, tag.a * base.a};
          i += length;
          continue;
        }
      }
      // Moves `i` past the character, so skipping a missing glyph below still makes progress.
      const char32_t code = next_code_point(text, i);
      const render::Glyph* glyph = glyphs.glyph(face, pixel_size, code);
      if (glyph == nullptr) continue;
      // Glyphs without a box, such as spaces, draw nothing but still advance the pen.
      if (glyph->size.x > 0) {
        // Glyph boxes in GUI units, y down.
        const Rect box_gui{(pen + static_cast<float>(glyph->bearing.x)) / target.scale.x,
                           (baseline - static_cast<float>(glyph->bearing.y)) / target.scale.y,
                           static_cast<float>(glyph->size.x) / target.scale.x,
                           static_cast<float>(glyph->size.y) / target.scale.y};
        target.quad(box_gui, glyph->uv, c.clip, render::to_rgba8(color));
      }
      pen += glyph->advance;
    }
    // Tags between lines carry their colour on.
    std::size_t j = tl.end;
    // The gap runs to the next line's start, or to the end of the text after the last line.
    const std::size_t next = l + 1 < lines.size() ? lines[l + 1].begin : text.size();
    while (c.rich && j < next) {
      bool closing = false;
      Color tag;
      if (const std::size_t length = color_tag_at(text, j, &tag, &closing)) {
        color = closing ? base : Color{tag.r, tag.g, tag.b, tag.a * base.a};
        j += length;
      } else {
        ++j;
      }
    }
  }
}

}  // namespace

void paint(const DrawData& data, render::RenderAssets& assets, glm::ivec2 pixels,
           render::DrawList& out) {
  // An empty screen would make the scale below divide by zero.
  if (data.screen.x <= 0 || data.screen.y <= 0) return;
  const Target target{out, vec2(pixels) / data.screen, static_cast<float>(pixels.y)};
  for (const DrawCommand& command : data.commands) {
    if (command.kind == DrawCommand::Kind::text) {
      paint_text(command, data.text_of(command), assets, target);
      continue;
    }
    // No picture means a fill, drawn with the white one; a picture whose name the assets don't
    // find is skipped.
    const render::PictureInfo* info = command.picture != nullptr
                                          ? assets.pictures().find(command.picture->name)
                                          : &assets.pictures().white();
    if (info != nullptr) paint_picture(command, *info, target);
  }
}

}  // namespace wf::imgui
