#pragma once
// The GUI's draw list as the renderer's quads: pictures from the atlas
// (nine-sliced where their style says), text from the glyph cache, each
// quad cut to its command's clip rectangle on the CPU, so that scroll views
// and groups clip while the whole frame stays one draw.

#include "wf/core/math.h"
#include "wf/imgui/draw_data.h"
#include "wf/render/draw_list.h"
#include "wf/render/render_assets.h"

namespace wf::imgui {

// Appends to `out`; `pixels` is the framebuffer's size.
void paint(const DrawData& data, render::RenderAssets& assets, ivec2 pixels, render::DrawList& out);

}  // namespace wf::imgui
