#pragma once
// Quads for the canvas elements' shapes.

#include "wf/render/draw_list.h"
#include "wf/render/picture_library.h"

namespace wf::render {

// A band of `thickness` around the outside of `inner`, in four quads.
void add_frame(DrawList& out, const ui::Rect& inner, vec2 thickness, const UvRect& white,
               Rgba8 color);

// `picture` over `rect` with its border kept at `scale` times its pixel size
// (shrunk evenly when the rectangle is too small for it) and the middle
// stretched: nine quads, fewer where a part has no area.
void add_sliced(DrawList& out, const ui::Rect& rect, const PictureInfo& picture, float scale,
                Rgba8 color);

// The left `amount` (0 to 1) of `uv` over the same share of `rect`.
// The share `amount` of the picture, from the left edge or the right one.
void add_filled(DrawList& out, const ui::Rect& rect, const UvRect& uv, float amount,
                bool from_right, Rgba8 color);

}  // namespace wf::render
