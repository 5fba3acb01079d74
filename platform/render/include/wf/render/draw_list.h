#pragma once
// What one frame draws: textured, tinted quads in framebuffer pixels
// (origin bottom left, y up), all sampling the one atlas texture. The canvas
// painter fills it on the CPU; the GL renderer submits it.

#include <cstdint>
#include <vector>

#include "wf/core/math.h"
#include "wf/ui/canvas.h"

namespace wf::render {

struct Rgba8 {
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
  friend bool operator==(const Rgba8&, const Rgba8&) = default;
};

// Clamps each channel into [0, 1] first.
Rgba8 to_rgba8(const Color& color);
Color multiply(const Color& a, const Color& b);

// Atlas coordinates of a picture's top-left (min) and bottom-right (max)
// corners; the atlas keeps pictures upright, top row first.
struct UvRect {
  vec2 min{0, 0};
  vec2 max{0, 0};
  friend bool operator==(const UvRect&, const UvRect&) = default;
};

// The part of `uv` under the screen-space fractions `from` to `to` of the
// picture (x to the right, y up, 0 to 1).
UvRect sub_uv(const UvRect& uv, vec2 from, vec2 to);

struct Vertex {
  vec2 position;
  vec2 uv;
  Rgba8 color;
};

class DrawList {
 public:
  // Which list holds what, and since when: any change to a list, or a copy
  // of it, shows as another stamp, so a painter can tell that a list still
  // holds exactly what it left there.
  struct Stamp {
    std::uint64_t list = 0;
    std::uint64_t revision = 0;
    friend bool operator==(const Stamp&, const Stamp&) = default;
  };

  DrawList();
  DrawList(const DrawList& other);
  DrawList& operator=(const DrawList& other);
  DrawList(DrawList&& other) noexcept;
  DrawList& operator=(DrawList&& other) noexcept;
  ~DrawList() = default;
  // Swaps the contents; each list takes a new stamp.
  void swap(DrawList& other) noexcept;

  void clear();
  // A rectangle of the screen showing `uv` tinted by `color`; empty
  // rectangles add nothing.
  void add_quad(const ui::Rect& rect, const UvRect& uv, Rgba8 color);
  // `rect` turned by `radians` counter-clockwise about its centre.
  void add_turned_quad(const ui::Rect& rect, float radians, const UvRect& uv, Rgba8 color);
  // Quads `first` to `first + count` of `from`, as they are.
  void append_quads(const DrawList& from, std::size_t first, std::size_t count);
  void append(const DrawList& from) { append_quads(from, 0, from.quad_count()); }
  // Writes the quads of `from` over this list's, from quad `first` on;
  // they must fit.
  void replace_quads(std::size_t first, const DrawList& from);

  Stamp stamp() const { return {id_, revision_}; }

  const std::vector<Vertex>& vertices() const { return vertices_; }
  const std::vector<std::uint32_t>& indices() const { return indices_; }
  std::size_t quad_count() const { return vertices_.size() / 4; }
  // Every quad samples the same atlas with the same shader and blending, so
  // a whole frame is one indexed draw.
  int draw_calls() const { return indices_.empty() ? 0 : 1; }

 private:
  void changed();

  std::vector<Vertex> vertices_;
  std::vector<std::uint32_t> indices_;
  std::uint64_t id_;
  std::uint64_t revision_ = 0;
};

}  // namespace wf::render
