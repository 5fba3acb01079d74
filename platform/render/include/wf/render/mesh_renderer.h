#pragma once
// A lit primitive of unit size, scaled by its transform: the box is 1 on
// each side, the sphere 1 across, the capsule and cylinder 1 across and 2
// tall, the plane 1 by 1 facing up.

#include "wf/core/component.h"
#include "wf/core/math.h"
#include "wf/core/reflect.h"

namespace wf::render {

enum class Primitive { box, sphere, capsule, cylinder, plane };
WF_ENUM_NAMES(Primitive, "box", "sphere", "capsule", "cylinder", "plane");

class MeshRenderer : public Component {
 public:
  WF_COMPONENT_TYPE(MeshRenderer)
  Primitive primitive = Primitive::box;
  Color color{0.8f, 0.8f, 0.8f, 1};
};

}  // namespace wf::render
