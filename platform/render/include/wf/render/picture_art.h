#pragma once
// Pictures drawn by code and registered by name. A game module lists its
// pictures in a function and registers it from its .cpp, so that linking the
// module is enough (module archives are linked whole):
//
//   std::vector<wf::render::PictureArt> fighter_portraits();
//   WF_REGISTER_PICTURES(fighter_portraits);
//
// Every picture library draws the engine's own interface pictures first and
// then every registered family, in the order they registered. Names are
// unique across all families.

#include <string>
#include <vector>

#include "wf/render/pixmap.h"

namespace wf::render {

// Picture pixels at each edge that keep their size when the picture is
// nine-sliced over a larger rectangle.
struct Border {
  float left = 0, bottom = 0, right = 0, top = 0;
  friend bool operator==(const Border&, const Border&) = default;
};

struct PictureArt {
  std::string name;
  Pixmap pixels;
  Border border;
};

// Makes the pictures of one family; called once per picture library, on
// any thread, while other families are made on others.
using PictureFamily = std::vector<PictureArt> (*)();
std::vector<PictureFamily>& registered_picture_families();

}  // namespace wf::render

#define WF_REGISTER_PICTURES(family)                                        \
  [[maybe_unused]] static const bool wf_registered_pictures_##family = [] { \
    ::wf::render::registered_picture_families().push_back(family);          \
    return true;                                                            \
  }()
