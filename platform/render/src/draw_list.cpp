/*
 * Collects coloured, textured quads as four vertices and six indices each. Adding, appending and
 * replacing all lean on that fixed layout: quad n owns vertices 4n to 4n+3, so quads can be copied
 * or overwritten by number. A list also carries an id of its own and a revision that rises when
 * its contents change, so code that keeps something made from a list can compare the pair to see
 * whether it is still current.
 */
#include "wf/render/draw_list.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cmath>
#include <iterator>
#include <utility>

namespace wf::render {

namespace {
std::uint8_t to_byte(float channel) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

// Counts up from 1 and is atomic, so lists made on different threads still get different ids.
std::uint64_t new_list_id() {
  static std::atomic<std::uint64_t> last{0};
  return ++last;
}
}  // namespace

Rgba8 to_rgba8(const Color& color) {
  return {to_byte(color.r), to_byte(color.g), to_byte(color.b), to_byte(color.a)};
}

Color multiply(const Color& a, const Color& b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// `from` and `to` are fractions of the picture with y up. With uv from (0, 0) to (1, 1), the part
// (0, 0) to (1, 0.25) gives (0, 0.75) to (1, 1): the bottom quarter, with min still above max in
// the atlas.
UvRect sub_uv(const UvRect& uv, vec2 from, vec2 to) {
  // Screen y runs up while atlas rows run down: y = 0 is the picture's bottom (uv.max.y).
  const auto u = [&](float fx) { return uv.min.x + (uv.max.x - uv.min.x) * fx; };
  const auto v = [&](float fy) { return uv.max.y + (uv.min.y - uv.max.y) * fy; };
  return {{u(from.x), v(to.y)}, {u(to.x), v(from.y)}};
}

DrawList::DrawList() : id_(new_list_id()) {}
DrawList::DrawList(const DrawList& other)
    : vertices_(other.vertices_), indices_(other.indices_), id_(new_list_id()) {}
// The list keeps its own id on assignment, so only the higher revision shows that the contents
// were replaced.
DrawList& DrawList::operator=(const DrawList& other) {
  vertices_ = other.vertices_;
  indices_ = other.indices_;
  changed();
  return *this;
}
DrawList::DrawList(DrawList&& other) noexcept
    : vertices_(std::move(other.vertices_)),
      indices_(std::move(other.indices_)),
      id_(new_list_id()) {
  // The source has lost its quads, so anything kept under its old revision must stop matching.
  other.changed();
}
DrawList& DrawList::operator=(DrawList&& other) noexcept {
  vertices_ = std::move(other.vertices_);
  indices_ = std::move(other.indices_);
  changed();
  other.changed();
  return *this;
}

void DrawList::swap(DrawList& other) noexcept {
  vertices_.swap(other.vertices_);
  indices_.swap(other.indices_);
  changed();
  other.changed();
}

void DrawList::changed() {
  ++revision_;
}

void DrawList::clear() {
  vertices_.clear();
  indices_.clear();
  changed();
}

void DrawList::add_quad(const ui::Rect& rect, const UvRect& uv, Rgba8 color) {
  // Written as negated comparisons so that a NaN side is refused along with empty and inverted
  // rectangles. Returning before changed() leaves the revision alone when nothing is added.
  if (!(rect.max.x > rect.min.x) || !(rect.max.y > rect.min.y) || color.a == 0) return;
  changed();
  const auto first = static_cast<std::uint32_t>(vertices_.size());
  // Whole quads at a time: one room check per list instead of one per element.
  const Vertex corners[] = {{{rect.min.x, rect.min.y}, {uv.min.x, uv.max.y}, color},
                            {{rect.max.x, rect.min.y}, {uv.max.x, uv.max.y}, color},
                            {{rect.max.x, rect.max.y}, {uv.max.x, uv.min.y}, color},
                            {{rect.min.x, rect.max.y}, {uv.min.x, uv.min.y}, color}};
  // With 8 vertices already present this gives 8, 9, 10 and 8, 10, 11: two triangles sharing the
  // diagonal.
  const std::uint32_t triangles[] = {first, first + 1, first + 2, first, first + 2, first + 3};
  vertices_.insert(vertices_.end(), std::begin(corners), std::end(corners));
  indices_.insert(indices_.end(), std::begin(triangles), std::end(triangles));
}

void DrawList::add_turned_quad(const ui::Rect& rect, float radians, const UvRect& uv, Rgba8 color) {
  if (radians == 0) {
    add_quad(rect, uv, color);
    return;
  }
  if (!(rect.max.x > rect.min.x) || !(rect.max.y > rect.min.y) || color.a == 0) return;
  changed();
  const vec2 centre = rect.center();
  const vec2 half = rect.size() * 0.5f;
  const float c = std::cos(radians);
  const float s = std::sin(radians);
  // Rotates an offset from the centre, anticlockwise for positive angles with y up: at a quarter
  // turn (1, 0) goes to (0, 1).
  const auto turned = [&](float x, float y) { return centre + vec2(x * c - y * s, x * s + y * c); };
  const auto first = static_cast<std::uint32_t>(vertices_.size());
  vertices_.push_back({turned(-half.x, -half.y), {uv.min.x, uv.max.y}, color});
  vertices_.push_back({turned(half.x, -half.y), {uv.max.x, uv.max.y}, color});
  vertices_.push_back({turned(half.x, half.y), {uv.max.x, uv.min.y}, color});
  vertices_.push_back({turned(-half.x, half.y), {uv.min.x, uv.min.y}, color});
  for (const std::uint32_t corner : {0U, 1U, 2U, 0U, 2U, 3U}) indices_.push_back(first + corner);
}

// Overwrites vertices only, since a quad's indices depend on its position and not on its contents.
// Replacing 3 quads from quad 2 writes vertices 8 to 19, so the list must already hold at least
// 20.
void DrawList::replace_quads(std::size_t first, const DrawList& from) {
  assert((first + from.quad_count()) * 4 <= vertices_.size());
  changed();
  std::copy(from.vertices_.begin(), from.vertices_.end(),
            vertices_.begin() + static_cast<std::ptrdiff_t>(first * 4));
}

// `from` must be another list, because a vector cannot insert a range of its own elements. The
// source indices are not copied, as they count from the source's first vertex; new ones are made
// from `base`.
void DrawList::append_quads(const DrawList& from, std::size_t first, std::size_t count) {
  if (count == 0) return;
  changed();
  const auto base = static_cast<std::uint32_t>(vertices_.size());
  const auto from_vertex = static_cast<std::ptrdiff_t>(first * 4);
  vertices_.insert(vertices_.end(), from.vertices_.begin() + from_vertex,
                   from.vertices_.begin() + from_vertex + static_cast<std::ptrdiff_t>(count * 4));
  // Every quad's corners are indexed alike: two triangles over its own four.
  const std::size_t at = indices_.size();
  indices_.resize(at + count * 6);
  std::uint32_t* index = indices_.data() + at;
  for (std::uint32_t quad = base, end = base + static_cast<std::uint32_t>(count * 4); quad < end;
       quad += 4, index += 6) {
    index[0] = quad;
    index[1] = quad + 1;
    index[2] = quad + 2;
    index[3] = quad;
    index[4] = quad + 2;
    index[5] = quad + 3;
  }
}

}  // namespace wf::render
