#pragma once
// Pictures by name: drawn by code at start and placed in the atlas. A name
// may also be written inside the data folder's pictures folder:
// "pictures/star" is "star". The engine draws the interface pictures below;
// the game registers its own (picture_art.h).
//
//   panel, card, button        framed, for nine-slicing
//   bar, glow                  a rounded bar and a soft halo, nine-sliced
//   knob, dot, arrow           slider handle, round marker, pointing arrow
//   star, star_empty           a won and a missing star
//   lock, coin
//
// The light ones (panel, card, button, bar, glow, knob, dot, arrow) are
// mostly white so that an Image's colour tints them.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "wf/core/math.h"
#include "wf/render/atlas.h"
#include "wf/render/picture_art.h"

namespace wf::render {

struct PictureInfo {
  UvRect uv;
  ivec2 size{0, 0};
  Border border;
};

class PictureLibrary {
 public:
  // Draws the interface pictures and every registered family into `atlas`,
  // which must have room for them.
  explicit PictureLibrary(Atlas& atlas);

  // Null for a name the game has no picture for.
  const PictureInfo* find(std::string_view name) const;
  // A white block: plain colour rectangles sample it.
  const PictureInfo& white() const { return white_; }
  std::vector<std::string> names() const;

 private:
  std::map<std::string, PictureInfo, std::less<>> pictures_;
  PictureInfo white_;
};

}  // namespace wf::render
