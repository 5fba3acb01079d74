#include "wf/render/atlas.h"

#include <algorithm>
#include <cassert>
#include <cstring>

namespace wf::render {

Atlas::Atlas(int side)
    : side_(side), pixels_(static_cast<std::size_t>(side) * side * 4, 0), dirty_end_(side) {}

std::optional<AtlasRegion> Atlas::allocate(glm::ivec2 size) {
  assert(size.x >= 0 && size.y >= 0);
  const int width = size.x + 2 * kPadding;
  const int height = size.y + 2 * kPadding;
  if (width > side_ || height > side_) return std::nullopt;
  // The lowest shelf that fits and does not waste more than a quarter of its height.
  Shelf* best = nullptr;
  for (std::size_t i = kept_shelves_; i < shelves_.size(); ++i) {
    Shelf& shelf = shelves_[i];
    const bool fits = shelf.height >= height && shelf.used + width <= side_;
    const bool snug = shelf.height <= height + height / 4 + 2;
    if (fits && snug && (best == nullptr || shelf.height < best->height)) best = &shelf;
  }
  if (best == nullptr) {
    if (next_shelf_y_ + height > side_) return std::nullopt;
    shelves_.push_back({next_shelf_y_, height, 0});
    next_shelf_y_ += height;
    best = &shelves_.back();
  }
  const AtlasRegion region{{best->used + kPadding, best->y + kPadding}, size};
  best->used += width;
  return region;
}

void Atlas::write(const AtlasRegion& region, std::span<const std::uint8_t> rgba) {
  const glm::ivec2 size = region.size;
  assert(rgba.size() == static_cast<std::size_t>(size.x) * size.y * 4);
  if (size.x == 0 || size.y == 0) return;
  for (int y = -kPadding; y < size.y + kPadding; ++y) {
    const int source_row = std::clamp(y, 0, size.y - 1);
    const int row = region.origin.y + y;
    for (int x = -kPadding; x < size.x + kPadding; ++x) {
      const int source_column = std::clamp(x, 0, size.x - 1);
      const std::size_t from = (static_cast<std::size_t>(source_row) * size.x + source_column) * 4;
      const std::size_t to = (static_cast<std::size_t>(row) * side_ + region.origin.x + x) * 4;
      std::memcpy(&pixels_[to], &rgba[from], 4);
    }
  }
  dirty_begin_ = std::min(dirty_begin_, region.origin.y - kPadding);
  dirty_end_ = std::max(dirty_end_, region.origin.y + size.y + kPadding);
}

UvRect Atlas::uv(const AtlasRegion& region) const {
  const auto side = static_cast<float>(side_);
  return {vec2(region.origin) / side, vec2(region.origin + region.size) / side};
}

void Atlas::keep_placed() {
  for (Shelf& shelf : shelves_) shelf.used = side_;
  kept_shelves_ = shelves_.size();
  kept_y_ = next_shelf_y_;
}

void Atlas::release_unkept() {
  shelves_.resize(kept_shelves_);
  next_shelf_y_ = kept_y_;
}

void Atlas::mark_uploaded() {
  dirty_begin_ = side_;
  dirty_end_ = 0;
}

}  // namespace wf::render
