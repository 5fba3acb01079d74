/*
 * Cuts frames, nine-part stretched pictures and partly filled pictures into quads with matching
 * texture coordinates, appended to the caller's DrawList with no state kept between calls.
 */
#include "quads.h"

#include <algorithm>
#include <array>

namespace wf::render {

void add_frame(DrawList& out, const ui::Rect& inner, vec2 thickness, const UvRect& white,
               Rgba8 color) {
  const ui::Rect outer{inner.min - thickness, inner.max + thickness};
  // The two full-width strips take the corners and the side strips span only the inner height, so
  // no area is covered twice and a translucent colour stays even.
  out.add_quad({outer.min, {outer.max.x, inner.min.y}}, white, color);
  out.add_quad({{outer.min.x, inner.max.y}, outer.max}, white, color);
  out.add_quad({{outer.min.x, inner.min.y}, {inner.min.x, inner.max.y}}, white, color);
  out.add_quad({{inner.max.x, inner.min.y}, {outer.max.x, inner.max.y}}, white, color);
}

void add_sliced(DrawList& out, const ui::Rect& rect, const PictureInfo& picture, float scale,
                Rgba8 color) {
  const vec2 size = rect.size();
  const Border& b = picture.border;
  vec2 low{b.left * scale, b.bottom * scale};
  vec2 high{b.right * scale, b.top * scale};
  for (int axis = 0; axis < 2; ++axis) {
    const float sum = low[axis] + high[axis];
    // Opposite borders that do not fit shrink in proportion: 30 and 10 in a size of 20 become 15
    // and 5.
    if (sum > size[axis] && sum > 0) {
      low[axis] *= size[axis] / sum;
      high[axis] *= size[axis] / sum;
    }
  }
  const vec2 pixels(picture.size);
  const std::array<float, 4> xs{rect.min.x, rect.min.x + low.x, rect.max.x - high.x, rect.max.x};
  const std::array<float, 4> ys{rect.min.y, rect.min.y + low.y, rect.max.y - high.y, rect.max.y};
  // The texture cuts use the unshrunk border: 12 of 48 pixels gives 0.25.
  const std::array<float, 4> us{0, b.left / pixels.x, 1 - b.right / pixels.x, 1};
  const std::array<float, 4> vs{0, b.bottom / pixels.y, 1 - b.top / pixels.y, 1};
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      const ui::Rect part{{xs[column], ys[row]}, {xs[column + 1], ys[row + 1]}};
      const UvRect uv = sub_uv(picture.uv, {us[column], vs[row]}, {us[column + 1], vs[row + 1]});
      out.add_quad(part, uv, color);
    }
  }
}

void add_filled(DrawList& out, const ui::Rect& rect, const UvRect& uv, float amount,
                bool from_right, Rgba8 color) {
  amount = std::clamp(amount, 0.0f, 1.0f);
  const float width = rect.size().x * amount;
  if (from_right) {
    // With amount 0.25 and a width of 200, the last 50 units show u from 0.75 to 1.
    out.add_quad({{rect.max.x - width, rect.min.y}, rect.max}, sub_uv(uv, {1 - amount, 0}, {1, 1}),
                 color);
  } else {
    out.add_quad({rect.min, {rect.min.x + width, rect.max.y}}, sub_uv(uv, {0, 0}, {amount, 1}),
                 color);
  }
}

}  // namespace wf::render
