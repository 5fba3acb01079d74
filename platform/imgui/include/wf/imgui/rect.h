#pragma once
// A GUI rectangle: top-left corner and size, y down.

#include <algorithm>

#include "wf/core/math.h"

namespace wf::imgui {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  float x_max() const { return x + width; }
  float y_max() const { return y + height; }
  vec2 position() const { return {x, y}; }
  vec2 size() const { return {width, height}; }
  vec2 center() const { return {x + width / 2, y + height / 2}; }
  // Half-open: the right and bottom edges are outside.
  bool contains(vec2 p) const {
    return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
  }
  Rect moved(vec2 by) const { return {x + by.x, y + by.y, width, height}; }
  Rect intersect(const Rect& o) const {
    const float left = std::max(x, o.x), top = std::max(y, o.y);
    const float right = std::min(x_max(), o.x_max()), bottom = std::min(y_max(), o.y_max());
    return {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
  }
  friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace wf::imgui
