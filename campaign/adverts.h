#pragma once
// The campaign's calls on the ads manager between screens. Without an ads
// manager in the scene no advert is shown (a warning in the log) and the
// screen change goes ahead.

#include "wf/core/component.h"
#include "wf/core/reflect.h"

namespace game {

void show_interstitial_ad();
void show_rewarded_video_ad();

// While enabled (on the fight's screen), the banner advert is hidden, so
// that it covers none of the fight's display on any screen shape; it shows
// again when the screen goes.
class BannerAway : public wf::Component {
 public:
  WF_COMPONENT_TYPE(BannerAway)
  void on_enable() override;
  void on_disable() override;
};

}  // namespace game
