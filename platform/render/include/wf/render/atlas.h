#pragma once
// One square RGBA texture that holds every picture and glyph: pictures are
// placed once at start, glyphs as text first needs them. Space is handed out
// on shelves (rows of similar height). Pixels are premultiplied by their
// alpha.
//
// The whole picture lives on the CPU only until its first upload; then the
// copy (16 MB at the default side) is released and later writes (new
// glyphs) wait as small pieces for the next upload. After a lost graphics
// context the atlas is rebuilt by making the render assets again: the
// pictures are drawn at start and glyphs are rasterised as text needs them,
// so nothing else has to be kept.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "wf/core/math.h"
#include "wf/render/draw_list.h"

namespace wf::render {

struct AtlasRegion {
  ivec2 origin{0, 0};  // top-left pixel, rows counted from the top
  ivec2 size{0, 0};
};

// Where an upload goes: a texture of the atlas's side.
class AtlasUploadTarget {
 public:
  virtual ~AtlasUploadTarget() = default;
  // `rgba` holds size.y rows of size.x pixels, top row first.
  virtual void write_pixels(ivec2 origin, ivec2 size, const std::uint8_t* rgba) = 0;
};

class Atlas {
 public:
  // Free pixels kept around each region, filled with its edge pixels so that
  // filtering at the region's border never picks up a neighbour.
  static constexpr int kPadding = 1;

  explicit Atlas(int side = 2048);

  int side() const { return side_; }
  // Room for `size` pixels; nothing when the atlas is full.
  std::optional<AtlasRegion> allocate(ivec2 size);
  // Copies `rgba` (size.x * size.y * 4 bytes, top row first) into `region`
  // and its padding.
  void write(const AtlasRegion& region, std::span<const std::uint8_t> rgba);
  UvRect uv(const AtlasRegion& region) const;

  // Everything placed so far stays for good; what is placed afterwards can
  // be released together (the glyphs, when text needs the room).
  void keep_placed();
  void release_unkept();

  // The whole picture, until the first upload; empty afterwards.
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  // Sends what was written since the last upload: the first time the rows
  // written, after that each piece written since.
  void upload(AtlasUploadTarget& target);
  // Bytes of pixels held on the CPU.
  std::size_t cpu_bytes() const;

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
  struct Piece {
    ivec2 origin;  // padding included
    ivec2 size;
    std::vector<std::uint8_t> rgba;
  };
  bool released_ = false;
  std::vector<Piece> pieces_;  // written since the last upload, once released
};

}  // namespace wf::render
