#pragma once
// The engine's own interface pictures (the list is in picture_library.h).

#include <vector>

#include "wf/render/picture_art.h"

namespace wf::render {

// Frames, buttons, bars, stars, the lock, the coin and small marks.
std::vector<PictureArt> interface_art();

}  // namespace wf::render
