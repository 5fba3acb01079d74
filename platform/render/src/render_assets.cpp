/*
 * Builds the atlas and its glyph cache as one unit, on the caller's thread or on a background one.
 */
#include "wf/render/render_assets.h"

namespace wf::render {

std::unique_ptr<RenderAssets> RenderAssets::create(const FontFiles& fonts, std::string& problem,
                                                   int atlas_side) {
  std::unique_ptr<RenderAssets> assets(new RenderAssets(atlas_side));
  assets->glyphs_ = GlyphCache::open(fonts, assets->atlas_, problem);
  if (assets->glyphs_ == nullptr) return nullptr;
  return assets;
}

std::future<RenderAssets::Made> RenderAssets::make_in_background(FontFiles fonts, int atlas_side) {
  // The task owns its moved fonts, and the problem text travels back in Made beside the assets.
  return std::async(std::launch::async, [fonts = std::move(fonts), atlas_side] {
    Made made;
    made.assets = create(fonts, made.problem, atlas_side);
    return made;
  });
}

}  // namespace wf::render
