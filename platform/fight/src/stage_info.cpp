/*
 * Describes the fields of a stage component under string names and registers the type.
 */
#include "wf/fight/stage_info.h"

namespace wf::fight {

void StageInfo::describe(TypeBuilder<StageInfo>& t) {
  t.field("stageName", &StageInfo::stageName);
  t.field("preview", &StageInfo::preview);
  t.field("backdrop", &StageInfo::backdrop);
  t.field("farLayer", &StageInfo::farLayer);
  t.field("nearLayer", &StageInfo::nearLayer);
  t.field("groundPicture", &StageInfo::groundPicture);
  t.field("skyColor", &StageInfo::skyColor);
  t.field("groundColor", &StageInfo::groundColor);
  // Passed on as the stage width in the settings of a match.
  t.field("width", &StageInfo::width);
  t.field("music", &StageInfo::music);
}
WF_REGISTER_COMPONENT(StageInfo);

}  // namespace wf::fight
