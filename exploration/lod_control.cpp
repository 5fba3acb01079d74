/*
 * Picks a detail level from the camera's distance and toggles models when that level changes. The
 * models are hidden at start, and `current` begins at a value no band can have, so the first
 * measured distance triggers a change.
 */
#include "exploration/lod_control.h"

#include "wf/core/object.h"

namespace game {

void LODcontrol::describe(wf::TypeBuilder<LODcontrol>& t) {
  t.field("distRanges", &LODcontrol::distRanges);
  t.field("lodModels", &LODcontrol::lodModels);
  t.field("playerCam", &LODcontrol::playerCam);
  t.method("ChangeLod", &LODcontrol::ChangeLod);
}
WF_REGISTER_COMPONENT(LODcontrol);

// With limits 10 and 20, a distance of 10 is in band 1 and 25 in band 2; an empty list gives band
// 0.
int lod_band(const std::vector<float>& limits, float distance) {
  for (std::size_t i = 0; i < limits.size(); ++i) {
    if (distance < limits[i]) return static_cast<int>(i);
  }
  return static_cast<int>(limits.size());
}

void LODcontrol::on_start() {
  for (const wf::ObjectRef& model : lodModels) {
    if (model) model->set_active(false);
  }
}

void LODcontrol::on_update() {
  if (!playerCam) return;  // nothing to measure from
  const float d = glm::distance(playerCam->transform().position(), transform().position());
  const int level = lod_band(distRanges, d);
  if (level != current) ChangeLod(level);
}

// The level must differ from `current`, or the model would be switched on and then off again.
// Levels without a model, such as the starting -2, are skipped but still recorded.
void LODcontrol::ChangeLod(int level) {
  const auto valid = [this](int i) { return i >= 0 && i < static_cast<int>(lodModels.size()); };
  if (valid(level) && lodModels[level]) lodModels[level]->set_active(true);
  if (valid(current) && lodModels[current]) lodModels[current]->set_active(false);
  current = level;
}

}  // namespace game
