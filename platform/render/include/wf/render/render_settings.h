#pragma once
// Scene-wide look: linear fog, the sky behind everything, the ambient light
// and how strongly surfaces reflect the sun.

#include "wf/core/component.h"
#include "wf/core/math.h"
#include "wf/core/reflect.h"

namespace wf::render {

class RenderSettings : public Component {
 public:
  WF_COMPONENT_TYPE(RenderSettings)
  bool fog = false;
  float fogStartDistance = 0;
  float fogEndDistance = 300;
  Color fogColor{0.5f, 0.5f, 0.5f, 1};
  // Shown where nothing is drawn and the fog is off.
  Color skyColor{0.45f, 0.6f, 0.8f, 1};
  Color ambientColor{0.4f, 0.42f, 0.48f, 1};
  float ambientIntensity = 1;
  float reflectionIntensity = 1;

  // The first enabled settings of the running engine's active objects, or
  // null when no scene declares any.
  static RenderSettings* active();
};

}  // namespace wf::render
