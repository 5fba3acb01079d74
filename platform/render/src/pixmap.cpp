/*
 * Draws antialiased shapes into a buffer of premultiplied float pixels. A Shape is a signed
 * distance function, negative inside, with a bounding box, and the builders in shape create and
 * combine them; a Paint gives a colour for each point. fill samples both at pixel centres and lays
 * the result over what is there, so the order of fills matters. to_rgba8 makes the bytes at the
 * end.
 */
#include "wf/render/pixmap.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace wf::render {

Pixmap::Pixmap(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height, vec4(0)) {}

void Pixmap::fill(const Shape& shape, const Paint& paint, float softness) {
  // Coverage reaches zero half the softness outside the outline, so this margin takes in the whole
  // soft edge.
  const float margin = softness + 1;
  const int x0 = std::max(0, static_cast<int>(std::floor(shape.low.x - margin)));
  const int y0 = std::max(0, static_cast<int>(std::floor(shape.low.y - margin)));
  const int x1 = std::min(width_, static_cast<int>(std::ceil(shape.high.x + margin)));
  const int y1 = std::min(height_, static_cast<int>(std::ceil(shape.high.y + margin)));
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const vec2 p{x + 0.5f, y + 0.5f};
      // With softness 4, a distance of -2 gives full coverage, 0 gives half and 2 gives none.
      // Softness must be above zero.
      const float coverage = std::clamp(0.5f - shape(p) / softness, 0.0f, 1.0f);
      if (coverage <= 0) continue;
      const Color c = paint(p);
      const float a = std::clamp(c.a, 0.0f, 1.0f) * coverage;
      vec4& d = pixels_[static_cast<std::size_t>(y) * width_ + x];
      // Half-covered white over opaque black gives 0.5 + 0 * 0.5 in colour and 0.5 + 1 * 0.5 = 1
      // in alpha.
      d = vec4(c.r * a, c.g * a, c.b * a, a) + d * (1 - a);
    }
  }
}

std::vector<std::uint8_t> Pixmap::to_rgba8() const {
  std::vector<std::uint8_t> out;
  out.reserve(pixels_.size() * 4);
  for (const vec4& p : pixels_) {
    for (int i = 0; i < 4; ++i) {
      out.push_back(static_cast<std::uint8_t>(std::lround(std::clamp(p[i], 0.0f, 1.0f) * 255)));
    }
  }
  return out;
}

namespace shape {

Shape circle(vec2 center, float radius) {
  return {[=](vec2 p) { return glm::length(p - center) - radius; }, center - radius,
          center + radius};
}

Shape ellipse(vec2 center, vec2 radii) {
  return {
      [=](vec2 p) { return (glm::length((p - center) / radii) - 1) * std::min(radii.x, radii.y); },
      center - radii, center + radii};
}

Shape rounded_box(vec2 center, vec2 half_size, float radius) {
  return {[=](vec2 p) {
            // q is measured from the inner box whose corners are the centres of the rounding. For
            // half size 10 and radius 2, a point 13 to the right has q.x = 5 and a distance of 3.
            // The radius must not exceed the smaller half size.
            const vec2 q = glm::abs(p - center) - half_size + radius;
            return glm::length(glm::max(q, vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
          },
          center - half_size, center + half_size};
}

Shape capsule(vec2 a, vec2 b, float radius) {
  return {[=](vec2 p) {
            const vec2 pa = p - a;
            const vec2 ba = b - a;
            // h is the nearest point's place along the segment, held between its ends; a and b
            // must differ, since their squared distance is the divisor.
            const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
            return glm::length(pa - ba * h) - radius;
          },
          glm::min(a, b) - radius, glm::max(a, b) + radius};
}

// Needs at least one corner, and neighbouring corners must differ because each edge's squared
// length is a divisor.
Shape polygon(std::vector<vec2> corners) {
  vec2 low = corners.front();
  vec2 high = corners.front();
  for (const vec2 c : corners) {
    low = glm::min(low, c);
    high = glm::max(high, c);
  }
  return {[corners = std::move(corners)](vec2 p) {
            float nearest = glm::dot(p - corners[0], p - corners[0]);
            float sign = 1;
            // j trails i by one, so the first edge joins the last corner to the first and closes
            // the outline.
            for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i, ++i) {
              const vec2 edge = corners[j] - corners[i];
              const vec2 w = p - corners[i];
              const vec2 b =
                  w - edge * std::clamp(glm::dot(w, edge) / glm::dot(edge, edge), 0.0f, 1.0f);
              nearest = std::min(nearest, glm::dot(b, b));
              // Crossings of a horizontal ray decide inside or out.
              const bool above = p.y >= corners[i].y;
              const bool below = p.y < corners[j].y;
              const bool left = edge.x * w.y > edge.y * w.x;
              // An odd number of flips leaves the sign negative, which means inside.
              if ((above && below && left) || (!above && !below && !left)) sign = -sign;
            }
            return sign * std::sqrt(nearest);
          },
          low, high};
}

Shape star(vec2 center, float outer_radius, float inner_radius, int points) {
  std::vector<vec2> corners;
  for (int i = 0; i < points * 2; ++i) {
    const float angle = std::numbers::pi_v<float> * i / points;
    const float r = i % 2 == 0 ? outer_radius : inner_radius;
    // Tips and notches alternate, 36 degrees apart for 5 points. The minus puts the first tip at
    // the top, as y grows downwards.
    corners.push_back(center + vec2(std::sin(angle), -std::cos(angle)) * r);
  }
  return polygon(std::move(corners));
}

Shape ring(Shape inner, float width) {
  const float half = width / 2;
  // The band lies half on each side of the outline: radius 19 and width 9 cover 14.5 to 23.5.
  return {[inner = inner.distance, half](vec2 p) { return std::abs(inner(p)) - half; },
          inner.low - half, inner.high + half};
}

Shape grow(Shape inner, float amount) {
  // A negative amount shrinks the shape but leaves the bounds as they were, which costs some extra
  // samples and cuts nothing off.
  return {[inner = inner.distance, amount](vec2 p) { return inner(p) - amount; },
          inner.low - std::max(amount, 0.0f), inner.high + std::max(amount, 0.0f)};
}

Shape unite(Shape a, Shape b) {
  return {[a = a.distance, b = b.distance](vec2 p) { return std::min(a(p), b(p)); },
          glm::min(a.low, b.low), glm::max(a.high, b.high)};
}

Shape subtract(Shape from, Shape cut) {
  // Negating cut swaps its inside and outside; removing area cannot extend the bounds.
  return {[from = from.distance, cut = cut.distance](vec2 p) { return std::max(from(p), -cut(p)); },
          from.low, from.high};
}

Shape intersect(Shape a, Shape b) {
  return {[a = a.distance, b = b.distance](vec2 p) { return std::max(a(p), b(p)); },
          glm::max(a.low, b.low), glm::min(a.high, b.high)};
}

}  // namespace shape

Color mix(const Color& a, const Color& b, float t) {
  // Clamping holds the end colours beyond a gradient's ends.
  t = std::clamp(t, 0.0f, 1.0f);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

Color shade(Color color, float factor) {
  return {color.r * factor, color.g * factor, color.b * factor, color.a};
}

namespace paint {

Paint solid(Color color) {
  return [=](vec2) { return color; };
}

Paint vertical(float y0, Color top, float y1, Color bottom) {
  // Halfway between y0 and y1 the colours mix equally; the two must differ.
  return [=](vec2 p) { return mix(top, bottom, (p.y - y0) / (y1 - y0)); };
}

Paint radial(vec2 center, float radius, Color inner, Color outer) {
  return [=](vec2 p) { return mix(inner, outer, glm::length(p - center) / radius); };
}

}  // namespace paint

}  // namespace wf::render
