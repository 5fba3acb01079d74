#pragma once
// A directional light shining along its object's forward axis; the
// component's enabled flag switches it.

#include "wf/core/component.h"
#include "wf/core/math.h"
#include "wf/core/reflect.h"

namespace wf::render {

class Light : public Component {
 public:
  WF_COMPONENT_TYPE(Light)
  float intensity = 1;
  Color color{1, 1, 1, 1};
};

}  // namespace wf::render
