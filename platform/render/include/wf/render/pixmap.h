#pragma once
// A small painting surface for the pictures our code draws: shapes given as
// signed distance functions, filled with anti-aliased edges and composited
// over what is there. Coordinates are pixels from the top-left corner, y
// down; pixel centres sit at half steps.

#include <cstdint>
#include <functional>
#include <vector>

#include "wf/core/math.h"

namespace wf::render {

// A shape: the signed distance in pixels to its edge (negative inside), and
// a box outside which the distance is positive.
struct Shape {
  std::function<float(vec2)> distance;
  vec2 low{0, 0};
  vec2 high{0, 0};
  float operator()(vec2 p) const { return distance(p); }
};
// The colour (straight alpha) a fill has at a point.
using Paint = std::function<Color(vec2)>;

class Pixmap {
 public:
  Pixmap(int width, int height);
  int width() const { return width_; }
  int height() const { return height_; }

  // Paints inside `shape`; the edge is blurred over `softness` pixels (1 is
  // a crisp anti-aliased edge, more gives soft shadows and glows).
  void fill(const Shape& shape, const Paint& paint, float softness = 1);
  // Premultiplied RGBA8, top row first.
  std::vector<std::uint8_t> to_rgba8() const;

 private:
  int width_;
  int height_;
  std::vector<vec4> pixels_;  // premultiplied
};

namespace shape {
Shape circle(vec2 center, float radius);
// Distances are approximate away from the edge, exact enough for edges.
Shape ellipse(vec2 center, vec2 radii);
Shape rounded_box(vec2 center, vec2 half_size, float radius);
Shape capsule(vec2 a, vec2 b, float radius);
// Any simple polygon, corners in order.
Shape polygon(std::vector<vec2> corners);
// A star with `points` tips, the first pointing up.
Shape star(vec2 center, float outer_radius, float inner_radius, int points);
// A band of `width` along the edge of `inner`.
Shape ring(Shape inner, float width);
Shape grow(Shape inner, float amount);
Shape unite(Shape a, Shape b);
Shape subtract(Shape from, Shape cut);
Shape intersect(Shape a, Shape b);
}  // namespace shape

namespace paint {
Paint solid(Color color);
// `top` at y0 to `bottom` at y1, held beyond.
Paint vertical(float y0, Color top, float y1, Color bottom);
Paint radial(vec2 center, float radius, Color inner, Color outer);
}  // namespace paint

Color mix(const Color& a, const Color& b, float t);
Color shade(Color color, float factor);  // scales the colour channels

}  // namespace wf::render
