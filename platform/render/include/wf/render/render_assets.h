#pragma once
// The CPU half of drawing: the atlas holding the game's pictures and the
// glyphs of its two faces. Needs no graphics context, so a host makes them
// on a worker while it opens its surface (make_in_background); only their
// upload to the GPU is left to the render thread.

#include <future>
#include <memory>
#include <string>

#include "wf/render/atlas.h"
#include "wf/render/glyph_cache.h"
#include "wf/render/picture_library.h"

namespace wf::render {

class RenderAssets {
 public:
  // Null, with `problem` set, when a font cannot be read. The atlas must
  // be large enough for the pictures (1024 is, barely; glyphs take the rest).
  static std::unique_ptr<RenderAssets> create(const FontFiles& fonts, std::string& problem,
                                              int atlas_side = 2048);
  // What create() gave, with its problem.
  struct Made {
    std::unique_ptr<RenderAssets> assets;
    std::string problem;
  };
  // create() on a worker thread started now.
  static std::future<Made> make_in_background(FontFiles fonts, int atlas_side = 2048);
  RenderAssets(const RenderAssets&) = delete;
  RenderAssets& operator=(const RenderAssets&) = delete;

  Atlas& atlas() { return atlas_; }
  const PictureLibrary& pictures() const { return pictures_; }
  GlyphCache& glyphs() { return *glyphs_; }

 private:
  explicit RenderAssets(int atlas_side) : atlas_(atlas_side), pictures_(atlas_) {}

  Atlas atlas_;
  PictureLibrary pictures_;
  std::unique_ptr<GlyphCache> glyphs_;
};

}  // namespace wf::render
