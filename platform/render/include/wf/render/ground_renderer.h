#pragma once
// Ground as a height field in the object's frame: `columns` x `rows` grid
// points `cellSize` apart along +x and +z, heights row by row.

#include <vector>

#include "wf/core/component.h"
#include "wf/core/math.h"
#include "wf/core/reflect.h"

namespace wf::render {

class GroundRenderer : public Component {
 public:
  WF_COMPONENT_TYPE(GroundRenderer)
  int columns = 0;
  int rows = 0;
  float cellSize = 1;
  std::vector<float> heights;
  Color color{0.35f, 0.5f, 0.25f, 1};

  bool valid() const;
  // The world height of the ground straight under (x, z), when it covers it.
  bool height_at(float x, float z, float& height) const;
};

}  // namespace wf::render
