#pragma once
// One square RGBA texture, kept on the CPU, that holds every picture and
// glyph: pictures are placed once at start, glyphs as text first needs them.
// Space is handed out on shelves (rows of similar height). Pixels are
// premultiplied by their alpha.

#include <cstdint>
#include <glm/vec2.hpp>
#include <optional>
#include <span>
#include <vector>

#include "wf/render/draw_list.h"

namespace wf::render {

struct AtlasRegion {
  glm::ivec2 origin{0, 0};  // top-left pixel, rows counted from the top
  glm::ivec2 size{0, 0};
};

class Atlas {
 public:
  // Free pixels kept around each region, filled with its edge pixels so that
  // filtering at the region's border never picks up a neighbour.
  static constexpr int kPadding = 1;

  explicit Atlas(int side = 2048);

  int side() const { return side_; }
  // Room for `size` pixels; nothing when the atlas is full.
  std::optional<AtlasRegion> allocate(glm::ivec2 size);
  // Copies `rgba` (size.x * size.y * 4 bytes, top row first) into `region`
  // and its padding.
  void write(const AtlasRegion& region, std::span<const std::uint8_t> rgba);
  UvRect uv(const AtlasRegion& region) const;

  // Everything placed so far stays for good; what is placed afterwards can
  // be released together (the glyphs, when text needs the room).
  void keep_placed();
  void release_unkept();

  const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  // Rows written since the last mark_uploaded(): [dirty_begin, dirty_end).
  int dirty_begin() const { return dirty_begin_; }
  int dirty_end() const { return dirty_end_; }
  void mark_uploaded();

 private:
  struct Shelf {
    int y;
    int height;
    int used;  // width taken, padding included
  };

  int side_;
  std::vector<std::uint8_t> pixels_;
  std::vector<Shelf> shelves_;
  int next_shelf_y_ = 0;
  std::size_t kept_shelves_ = 0;
  int kept_y_ = 0;
  int dirty_begin_ = 0;
  int dirty_end_ = 0;
};

}  // namespace wf::render
