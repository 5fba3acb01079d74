#pragma once
// The drawings behind the picture library, one function per family.

#include <string>
#include <vector>

#include "pixmap.h"
#include "wf/render/picture_library.h"

namespace wf::render {

struct PictureArt {
  std::string name;
  Pixmap pixels;
  Border border;
};

// Frames, buttons, bars, stars, the lock, the coin and small marks.
std::vector<PictureArt> interface_art();
// One portrait per fighter of the campaign.
std::vector<PictureArt> portrait_art();
// One preview per stage.
std::vector<PictureArt> stage_art();

}  // namespace wf::render
