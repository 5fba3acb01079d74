#pragma once
// Detail levels: shows the model of the distance band the camera is in
// (band i while the distance is below `distRanges`[i], the last model
// beyond every limit) and swaps only when the band changes, switching the
// new model on before the old one off.

#include <vector>

#include "wf/core/component.h"
#include "wf/core/reflect.h"
#include "wf/render/camera.h"

namespace game {

class LODcontrol : public wf::Component {
 public:
  WF_COMPONENT_TYPE(LODcontrol)

  std::vector<float> distRanges;         // ascending limits
  std::vector<wf::ObjectRef> lodModels;  // one more than the limits
  wf::Ref<wf::render::Camera> playerCam;

  void on_start() override;
  void on_update() override;
  void ChangeLod(int level);

  int level() const { return current; }

 private:
  int current = -2;  // no level shown yet
};

// The band of `distance`: the first i with distance < limits[i], else the
// number of limits.
int lod_band(const std::vector<float>& limits, float distance);

}  // namespace game
