#pragma once
// What a quality level asks of the 3D pass, within what the driver offers.

#include "wf/core/math.h"
#include "wf/core/quality.h"

namespace wf::render {

struct RenderQuality {
  float resolution_scale = 1;  // of the framebuffer, in (0, 1]
  bool blob_shadows = false;   // a soft dark disc on the ground under each shape
  int samples = 0;             // multisampling; 0 is off
  int point_lights = 4;        // the most point lights that light one draw
};

// `max_samples` is the driver's limit; multisampling needs at least 2.
RenderQuality render_quality(const QualityLevel& level, int max_samples);

// The 3D pass's framebuffer size for a window of `pixels`; never empty.
ivec2 scaled_size(ivec2 pixels, float scale);

}  // namespace wf::render
