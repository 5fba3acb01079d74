/*
 * Shows one of two panels when the component starts, judged by the static mode, which must
 * therefore be set beforehand; any value other than 1 shows oldSelection.
 */
#include "campaign/custom_level_selection.h"

#include "campaign/show.h"
#include "wf/core/object.h"

namespace game {

int customLevelSelection::mode = 0;

void customLevelSelection::describe(wf::TypeBuilder<customLevelSelection>& t) {
  t.field("customSelection", &customLevelSelection::customSelection);
  t.field("oldSelection", &customLevelSelection::oldSelection);
}
WF_REGISTER_COMPONENT(customLevelSelection);

void customLevelSelection::on_start() {
  const bool campaign = mode == 1;
  show(customSelection, campaign);
  show(oldSelection, !campaign);
}

}  // namespace game
