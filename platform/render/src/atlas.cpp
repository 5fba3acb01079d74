/*
 * Packs small RGBA pictures into one square texture on shelves, horizontal strips filled left to
 * right and stacked by rising y. allocate reserves a place, write copies pixels into it, and
 * upload hands what changed to the target. The first upload frees the full-size CPU picture;
 * writes after it wait as separate pieces until the next upload. keep_placed and release_unkept
 * bracket content that must stay, so that later shelves can be dropped together.
 */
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
  // Shelves below kept_shelves_ are skipped, so kept content never gains neighbours that a release
  // would drop.
  for (std::size_t i = kept_shelves_; i < shelves_.size(); ++i) {
    Shelf& shelf = shelves_[i];
    const bool fits = shelf.height >= height && shelf.used + width <= side_;
    // For a padded height of 20 the limit is 20 + 5 + 2 = 27; a taller shelf is passed over.
    const bool snug = shelf.height <= height + height / 4 + 2;
    if (fits && snug && (best == nullptr || shelf.height < best->height)) best = &shelf;
  }
  if (best == nullptr) {
    // A new shelf takes exactly the padded height, so the first entry placed on it sets what fits
    // later.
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
  // Into the whole picture while there is one, else into a piece of its own
  // (the region with its padding).
  const glm::ivec2 padded = size + 2 * kPadding;
  Piece* piece = nullptr;
  if (released_) {
    pieces_.push_back(
        {region.origin - kPadding, padded,
         std::vector<std::uint8_t>(static_cast<std::size_t>(padded.x) * padded.y * 4)});
    piece = &pieces_.back();
  }
  // The loops run into the padding, and clamping repeats the nearest edge pixel there, so sampling
  // slightly past the region finds its own colour.
  for (int y = -kPadding; y < size.y + kPadding; ++y) {
    const int source_row = std::clamp(y, 0, size.y - 1);
    for (int x = -kPadding; x < size.x + kPadding; ++x) {
      const int source_column = std::clamp(x, 0, size.x - 1);
      const std::size_t from = (static_cast<std::size_t>(source_row) * size.x + source_column) * 4;
      std::uint8_t* to =
          piece != nullptr
              ? &piece->rgba[(static_cast<std::size_t>(y + kPadding) * padded.x + x + kPadding) * 4]
              : &pixels_[(static_cast<std::size_t>(region.origin.y + y) * side_ + region.origin.x +
                          x) *
                         4];
      std::memcpy(to, &rgba[from], 4);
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
  // Marking the shelves full and remembering the next free y fixes the point that release_unkept
  // returns to.
  for (Shelf& shelf : shelves_) shelf.used = side_;
  kept_shelves_ = shelves_.size();
  kept_y_ = next_shelf_y_;
}

void Atlas::release_unkept() {
  shelves_.resize(kept_shelves_);
  next_shelf_y_ = kept_y_;
}

void Atlas::upload(AtlasUploadTarget& target) {
  if (!released_) {
    if (dirty_begin_ < dirty_end_) {
      target.write_pixels({0, dirty_begin_}, {side_, dirty_end_ - dirty_begin_},
                          pixels_.data() + static_cast<std::size_t>(dirty_begin_) * side_ * 4);
    }
    // Swapping with an empty vector gives the memory back, which clear() would not do.
    std::vector<std::uint8_t>().swap(pixels_);
    released_ = true;
  }
  for (const Piece& piece : pieces_)
    target.write_pixels(piece.origin, piece.size, piece.rgba.data());
  pieces_.clear();
  // An empty range, begin past end, lets the next min and max start afresh.
  dirty_begin_ = side_;
  dirty_end_ = 0;
}

std::size_t Atlas::cpu_bytes() const {
  std::size_t bytes = pixels_.capacity();
  for (const Piece& piece : pieces_) bytes += piece.rgba.capacity();
  return bytes;
}

}  // namespace wf::render
