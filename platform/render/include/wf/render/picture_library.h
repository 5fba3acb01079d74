#pragma once
// The game's pictures by name: drawn by our own code at start and placed in
// the atlas. A name may also be written inside the data folder's pictures
// folder: "pictures/star" is "star".
//
//   panel, card, button        framed, for nine-slicing
//   bar, glow                  a rounded bar and a soft halo, nine-sliced
//   knob, dot, arrow           slider handle, round marker, pointing arrow
//   star, star_empty           a won and a missing star
//   lock, coin
//   portraits/wolf, portraits/boar, portraits/lynx, portraits/bear,
//   portraits/eagle, portraits/tiger
//   stages/forest, stages/canyon, stages/glacier
//
// The light ones (panel, card, button, bar, glow, knob, dot, arrow) are
// mostly white so that an Image's colour tints them.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "wf/render/atlas.h"

namespace wf::render {

// Picture pixels at each edge that keep their size when the picture is
// nine-sliced over a larger rectangle.
struct Border {
  float left = 0, bottom = 0, right = 0, top = 0;
  friend bool operator==(const Border&, const Border&) = default;
};

struct PictureInfo {
  UvRect uv;
  glm::ivec2 size{0, 0};
  Border border;
};

class PictureLibrary {
 public:
  // Draws every picture into `atlas`, which must have room for them.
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
